#pragma once

#include "BannedWords.h"
#include "PackageEntry.h"
#include "PackageLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The rows of a working folder's data package, file by file in the order of their numbers, with
// what is wrong with each. Reading again takes up only the files that changed, so a window can
// follow a package that a download is filling.
class PackageReview
{
public:
    explicit PackageReview(PackageLayout layout);

    // Reads what changed since the last reading: every file the first time, with everything, or
    // when the banned words changed. Returns true when the rows may look different.
    bool Refresh(bool everything = false);

    const std::vector<PackageEntry>& Entries() const { return m_entries; }
    // How many of the first entries stand where they stood before the last reading: all of the
    // earlier ones when a download only added rows. Their problems may have changed.
    int KeptEntries() const { return m_keptEntries; }
    int FileCount() const { return static_cast<int>(m_files.size()); }
    int RowsWithProblems() const;
    // The package files that are there but could not be read ("N.csv").
    const std::vector<std::string>& UnreadableFiles() const { return m_unreadable; }
    // The entry of a file's row; null when the package holds no such row.
    const PackageEntry* Find(const std::string& file, int row) const;
    const PackageLayout& Layout() const { return m_layout; }

private:
    struct FileRows
    {
        std::int64_t Size{-1};
        std::int64_t Modified{0};
        bool Readable{false};
        std::vector<PackageEntry> Rows;
    };

    void ReadFile(const std::string& name, FileRows& rows) const;
    void Gather();

    PackageLayout m_layout;
    BannedWords m_banned;
    std::map<std::string, FileRows> m_files;
    std::vector<std::string> m_order;
    std::vector<PackageEntry> m_entries;
    int m_keptEntries{0};
    std::vector<std::string> m_unreadable;
};
