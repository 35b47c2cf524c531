#pragma once

#include <string>
#include <unordered_set>

// The addresses a download log names ("history2.txt": each downloaded address followed by ";").
// An address counts as downloaded when one entry of the log equals it, or equals "http:"
// followed by it, since entries read back from a list file carry the address without "http:".
// Part of an address is never enough: "…?id=1" is not downloaded because "…?id=12" is. An
// address is looked up as the log writes it, every ";" in it as "%3B" (DownloadLog::EntryOf).
class DownloadedAddresses
{
public:
    explicit DownloadedAddresses(const std::string& logText = {});

    bool Contains(const std::string& address) const;

private:
    std::unordered_set<std::string> m_entries;
};
