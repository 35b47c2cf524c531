/*
 * Keeps a note of four lines, each ended by "\n": package size, package name, log size, log name.
 * Begin writes them through ByteFile::WriteAll, Read takes them back in the same order and accepts
 * them only when every line passes its check, and End deletes the file. A change to the order or
 * form of the lines has to be made in both Begin and Read.
 */
#include "RowJournal.h"

#include "batch/DownloadedAddresses.h"
#include "platform/ByteFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool AllDigits(const std::string& text)
{
    // std::all_of is true for an empty range, so the empty text is ruled out first.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsSize(const std::string& text)
{
    // At most 18 digits stay below the 19-digit limit of a 64-bit number, so std::stoll in Read
    // cannot overflow.
    return AllDigits(text) && text.size() < 19;
}

// "N.csv" as the package numbering makes it; nothing else names a file the note may cut.
bool IsPackageName(const std::string& name)
{
    const std::string extension = ".csv";
    // "12.csv" passes; ".csv" has no number, and "../1.csv" fails because "../1" is not all
    // digits, so no path gets through.
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
           AllDigits(name.substr(0, name.size() - extension.size()));
}

bool IsLogName(const std::string& name)
{
    return name == DownloadedAddresses::LiveItemsLog ||
           name == DownloadedAddresses::ArchivedItemsLog;
}

// The next line of text from pos, without its "\n"; false when no "\n" ends it.
bool NextLine(const std::string& text, std::size_t& pos, std::string& line)
{
    const std::size_t end = text.find('\n', pos);
    // A line without its "\n" may be cut short: "12" could be the start of "1234".
    if (end == std::string::npos)
        return false;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

} // namespace

RowJournal::RowJournal(std::string path) : m_path(std::move(path)) {}

int RowJournal::Begin(const Entry& entry) const
{
    return ByteFile::WriteAll(m_path, std::to_string(entry.PackageSize) + "\n" + entry.PackageName +
                                          "\n" + std::to_string(entry.LogSize) + "\n" +
                                          entry.LogName + "\n");
}

void RowJournal::End() const
{
    std::remove(m_path.c_str());
}

bool RowJournal::Read(Entry& entry) const
{
    std::string text;
    if (!ByteFile::ReadAll(m_path, text))
        return false;
    std::size_t pos = 0;
    std::string packageSize;
    std::string logSize;
    // The names go straight into entry before the checks, so after false its contents mean
    // nothing.
    if (!NextLine(text, pos, packageSize) || !NextLine(text, pos, entry.PackageName) ||
        !NextLine(text, pos, logSize) || !NextLine(text, pos, entry.LogName) ||
        !IsSize(packageSize) || !IsPackageName(entry.PackageName) || !IsSize(logSize) ||
        !IsLogName(entry.LogName))
        return false;
    entry.PackageSize = std::stoll(packageSize);
    entry.LogSize = std::stoll(logSize);
    return true;
}
