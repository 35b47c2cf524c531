#pragma once

#include "WideBuffer.h"

#include <cstdint>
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

    // Appends the GBK row at the end of the file at packagePath and flushes it to disk before
    // returning. A write that breaks off is taken back, so the file never ends in half a row.
    Outcome AppendRowToPackage(const std::string& packagePath, const std::string& rowText);

    // Where the package's last whole row (or the template's last line) ends: just after its last
    // LF code unit. The size of the file when it holds no LF at all.
    static std::int64_t WholeRowsEnd(const std::string& packagePath);
    // Cuts off what follows the last whole row: the part of a row that a crash left behind, which
    // the next row would otherwise run into. Returns 1 when something was cut off.
    static int RepairTornTail(const std::string& packagePath);

    const WideBuffer& Buffer() const { return m_buffer; }

private:
    WideBuffer m_buffer;
};
