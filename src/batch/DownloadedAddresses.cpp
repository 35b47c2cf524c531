#include "DownloadedAddresses.h"

#include "ListFile.h"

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
    return !address.empty() && (m_entries.count(address) || m_entries.count("http:" + address));
}

DownloadedAddresses DownloadedAddresses::OfLog(const std::string& path)
{
    return DownloadedAddresses(ListFile::ReadOrCreate(path));
}
