#include "DownloadedAddresses.h"

#include "package/DownloadLog.h"

DownloadedAddresses::DownloadedAddresses(const std::string& logText)
{
    // An entry without its ";" was torn off by a crash: its row may not be in the package.
    std::size_t begin = 0;
    for (std::size_t end = logText.find(';'); end != std::string::npos;
         begin = end + 1, end = logText.find(';', begin)) {
        if (end > begin)
            m_entries.insert(logText.substr(begin, end - begin));
    }
}

bool DownloadedAddresses::Contains(const std::string& address) const
{
    const std::string entry = DownloadLog::EntryOf(address);
    return !entry.empty() && (m_entries.count(entry) || m_entries.count("http:" + entry));
}
