#pragma once

#include <cstdint>
#include <functional>
#include <string>

// One line of a data-package file, as the listing tool reads it: the template's lines end in
// CR LF, every row in LF.
struct PackageLine
{
    std::int64_t Begin{0}; // byte offset of its first code unit
    std::int64_t End{0};   // just after its LF; the file's end for a last line without one
    bool Header{false};    // a template line (CR LF)
    bool EndsInLf{false};  // false only for what follows the last LF: a row cut short
    bool Overlong{false};  // longer than any row the writer makes: Text is left empty
    std::u16string Text;   // its code units without the line end

    // Of its text: a row written anew in its place differs in it.
    std::size_t Digest() const { return std::hash<std::u16string>()(Text); }
};

// Reads a package file (UTF-16LE) line by line in blocks, so that no file holds more in memory
// than its longest row; a line longer than a row can be is passed on without its text.
namespace PackageLines {

// The longest line whose text is kept: a whole row of the greatest size the writer allows.
std::int64_t MaxLineBytes();

// Calls take for every line in file order. False when the file is no regular file or cannot be
// read to its end.
bool ForEach(const std::string& path, const std::function<void(const PackageLine&)>& take);

// The rows a package file holds: its lines that are no template lines and end in LF.
int CountRows(const std::string& path);

} // namespace PackageLines
