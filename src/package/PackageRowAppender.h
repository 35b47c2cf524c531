#pragma once

#include "WideBuffer.h"

#include <string>

// Appends rows to a package file as UTF-16LE, through one conversion buffer kept for the whole
// run. The file is opened and closed for every row and is never created here: a package begins
// as a copy of the template, so a missing file means the row has nowhere to go.
class PackageRowAppender
{
public:
    enum Outcome
    {
        Written,
        NoBuffer,    // no conversion buffer could be had
        NoPackage,   // the package file does not exist
        NotWritable, // the package file cannot be opened or written
    };

    explicit PackageRowAppender(WideBuffer buffer = WideBuffer());

    // Appends the GBK row at the end of the file at packagePath. A write that breaks off is
    // taken back, so the file never ends in half a row.
    Outcome AppendRowToPackage(const std::string& packagePath, const std::string& rowText);

    const WideBuffer& Buffer() const { return m_buffer; }

private:
    WideBuffer m_buffer;
};
