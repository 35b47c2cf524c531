#include "DownloadedAddresses.h"

DownloadedAddresses::DownloadedAddresses(const std::string& logText)
{
    std::size_t begin = 0;
    while (begin < logText.size()) {
        std::size_t end = logText.find(';', begin);
        if (end == std::string::npos)
            end = logText.size();
        if (end > begin)
            m_entries.insert(logText.substr(begin, end - begin));
        begin = end + 1;
    }
}

bool DownloadedAddresses::Contains(const std::string& address) const
{
    return !address.empty() && (m_entries.count(address) || m_entries.count("http:" + address));
}
