/*
 * Splits a log's text into a set of whole entries and looks addresses up in it in their escaped
 * form.
 */
#include "DownloadedAddresses.h"

#include "ListFile.h"
#include "extract/MarkerSearch.h"

DownloadedAddresses::DownloadedAddresses(const std::string& logText)
{
    // An entry without its ";" was torn off by a crash: its row may not be in the package.
    std::size_t begin = 0;
    for (std::size_t end = logText.find(';'); end != std::string::npos;
         begin = end + 1, end = logText.find(';', begin)) {
        // Skips empty entries, as in ";;a;", which holds only "a".
        if (end > begin)
            m_entries.insert(logText.substr(begin, end - begin));
    }
}

bool DownloadedAddresses::Contains(const std::string& address) const
{
    const std::string entry = EntryOf(address);
    return !entry.empty() && (m_entries.count(entry) || m_entries.count("http:" + entry));
}

std::string DownloadedAddresses::EntryOf(const std::string& address)
{
    std::string entry = address;
    MarkerSearch::ReplaceAll(entry, ";", "%3B");
    return entry;
}

DownloadedAddresses DownloadedAddresses::OfLog(const std::string& path)
{
    return DownloadedAddresses(ListFile::ReadOrCreate(path));
}
