#pragma once

#include <string>

// A download log of the working folder: the addresses of downloaded items, each followed by ";",
// in GBK without line breaks; DownloadedAddresses names the two logs and reads them. The entries of
// both logs together seed the package numbering of every run. A ";" inside an address is written
// "%3B", so an address can never split into entries and name another item.
class DownloadLog
{
public:
    // path: the log file, e.g. PackageLayout::PathOf(DownloadedAddresses::ArchivedItemsLog).
    explicit DownloadLog(std::string path);

    const std::string& Path() const { return m_path; }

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
