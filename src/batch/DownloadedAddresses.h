#pragma once

#include <string>
#include <unordered_set>

// The addresses a download log names (each downloaded address followed by ";"): "history2.txt"
// logs the live items, "history.txt" the archived ones. The lists mark their entries by it, the
// item download asks before a second row of an item it names.
// An address counts as downloaded when one entry of the log equals it, or equals "http:"
// followed by it, since entries read back from a list file carry the address without "http:".
// Part of an address is never enough: "…?id=1" is not downloaded because "…?id=12" is. An
// address is looked up as the log writes it, every ";" in it as "%3B" (EntryOf).
class DownloadedAddresses
{
public:
    static constexpr const char* LiveItemsLog = "history2.txt";
    static constexpr const char* ArchivedItemsLog = "history.txt";

    explicit DownloadedAddresses(const std::string& logText = {});

    // The addresses of the log at path; a log that cannot be opened is created empty.
    static DownloadedAddresses OfLog(const std::string& path);

    bool Contains(const std::string& address) const;

    // The address as a log entry holds it, and as it is looked up: every ";" as "%3B", so that an
    // address never splits into entries and names another item.
    static std::string EntryOf(const std::string& address);

private:
    std::unordered_set<std::string> m_entries;
};
