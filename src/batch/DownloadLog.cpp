/*
 * Keeps a text log of entries that end in ";", appending to it, trimming its end and counting the
 * separators.
 */
#include "DownloadLog.h"

#include "DownloadedAddresses.h"
#include "platform/ByteFile.h"

#include <algorithm>

DownloadLog::DownloadLog(std::string path) : m_path(std::move(path)) {}

int DownloadLog::LogDownloadedAddress(const std::string& address) const
{
    const auto appended =
        ByteFile::Append(m_path, DownloadedAddresses::EntryOf(address) + ";", true);
    return appended == ByteFile::AppendResult::Appended ? 1 : 0;
}

// "a;b;c" is cut to its first 4 bytes, "a;b;"; left alone, a following "d;" would make the entry
// "cd". A text without any ";" is cut to nothing.
void DownloadLog::RepairTornTail() const
{
    std::string text;
    if (!ByteFile::ReadAll(m_path, text))
        return;
    const std::size_t lastSeparator = text.rfind(';');
    const std::size_t whole = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
    if (whole < text.size())
        ByteFile::CutBack(m_path, static_cast<std::int64_t>(whole));
}

int DownloadLog::CountDownloadHistory() const
{
    if (ByteFile::Size(m_path) < 0)
        ByteFile::Append(m_path, std::string(), true);
    return CountEntries();
}

int DownloadLog::CountEntries() const
{
    std::string text;
    if (!ByteFile::ReadAll(m_path, text) || text.size() < 2)
        return 0;
    // "a;b;" counts 2 and ";a;" counts 1. The size check above keeps begin() + 1 inside the text.
    return static_cast<int>(std::count(text.begin() + 1, text.end(), ';'));
}
