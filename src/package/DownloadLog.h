#pragma once

#include <string>

// A download log of the working folder: the addresses of downloaded items, each followed by ";",
// in GBK without line breaks. "history2.txt" logs live items, "history.txt" archived items; the
// entries of both logs together seed the package numbering of every run. A ";" inside an address
// is written "%3B", so an address can never split into entries and name another item.
class DownloadLog
{
public:
    static constexpr const char* LiveItems = "history2.txt";
    static constexpr const char* ArchivedItems = "history.txt";

    // path: the log file, e.g. PackageLayout::PathOf(DownloadLog::ArchivedItems).
    explicit DownloadLog(std::string path);

    const std::string& Path() const { return m_path; }

    // The address as its entry holds it, and as it is looked up in the log: every ";" as "%3B".
    static std::string EntryOf(const std::string& address);

    // Appends the address's entry and its ";" at the end of the log and flushes it to disk,
    // creating the log when it is missing (so a later list still recognises the item as
    // downloaded). Returns 1 when written, 0 otherwise.
    int LogDownloadedAddress(const std::string& address) const;

    // Cuts an entry that a crash left without its ";" off the end of the log, so that the next
    // entry does not run into it.
    void RepairTornTail() const;

    // The number of ";" in the log, not counting one in its very first byte. A missing log is
    // created empty and counts 0; one that cannot be read counts 0 as well.
    int CountDownloadHistory() const;
    // The same count, leaving a missing log missing.
    int CountEntries() const;

private:
    std::string m_path;
};
