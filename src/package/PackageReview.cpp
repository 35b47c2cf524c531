/*
 * Keeps the entries of each package file in m_files and joins them into one list for display.
 * Refresh() takes over the files whose size and time stand as before, reads the others through
 * ReadFile(), and then lets Gather() build the list, mark titles that occur in more than one row
 * and count how much of the old list's beginning is unchanged.
 */
#include "PackageReview.h"

#include "PackageLines.h"
#include "platform/ByteFile.h"

#include <filesystem>
#include <unordered_map>

namespace {

std::int64_t ModifiedTime(const std::string& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    return error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
}

// Problems are not compared: a row that stays put but gains a duplicate title still counts as
// kept.
bool SamePlace(const PackageEntry& a, const PackageEntry& b)
{
    return a.File == b.File && a.Row == b.Row && a.Begin == b.Begin && a.End == b.End &&
           a.Digest == b.Digest;
}

} // namespace

PackageReview::PackageReview(PackageLayout layout) : m_layout(std::move(layout)) {}

bool PackageReview::Refresh(bool everything)
{
    // The list is small and the seller may change it while the window is open: it is read anew
    // every time, and a changed list is a changed look of every title.
    if (BannedWords banned = BannedWords::Read(m_layout.BannedWordsPath()); banned != m_banned) {
        m_banned = std::move(banned);
        everything = true;
    }
    const std::vector<std::string> names = m_layout.PackageNames();
    // Differs too when a file was only removed: nothing is read then, but its rows must leave the
    // list.
    bool changed = names != m_order;
    std::map<std::string, FileRows> files;
    for (const std::string& name : names) {
        const std::string path = m_layout.PackagePath(name);
        FileRows rows;
        rows.Size = ByteFile::Size(path);
        rows.Modified = ModifiedTime(path);
        auto known = m_files.find(name);
        if (!everything && known != m_files.end() && known->second.Size == rows.Size &&
            known->second.Modified == rows.Modified) {
            files.emplace(name, std::move(known->second));
            continue;
        }
        ReadFile(name, rows);
        files.emplace(name, std::move(rows));
        changed = true;
    }
    m_files = std::move(files);
    m_order = names;
    if (changed)
        Gather();
    return changed;
}

void PackageReview::ReadFile(const std::string& name, FileRows& rows) const
{
    // Row numbers start at 1 and skip the template's lines; a last line without LF still gets one.
    // PackageRowEdit finds rows by these numbers.
    int row = 0;
    rows.Readable = PackageLines::ForEach(m_layout.PackagePath(name), [&](const PackageLine& line) {
        if (!line.Header)
            rows.Rows.push_back(PackageEntry::Read(m_layout, name, ++row, line, m_banned));
    });
}

// The rows of all files one after another; a title that occurs more than once is a problem of
// every row that has it.
void PackageReview::Gather()
{
    std::vector<PackageEntry> entries;
    m_unreadable.clear();
    std::unordered_map<std::string, int> titles;
    for (const std::string& name : m_order) {
        const FileRows& rows = m_files.at(name);
        if (!rows.Readable)
            m_unreadable.push_back(name);
        for (const PackageEntry& entry : rows.Rows) {
            entries.push_back(entry);
            // Set anew below on these copies, since a row in another file can add or remove the
            // duplicate without this file being read again.
            entries.back().Problems &= ~PackageProblem::DuplicateTitle;
            if (!entry.Title.empty())
                ++titles[entry.Title];
        }
    }
    for (PackageEntry& entry : entries) {
        if (!entry.Title.empty() && titles[entry.Title] > 1)
            entry.Problems |= PackageProblem::DuplicateTitle;
    }
    // Compared with the old list before the swap: 5 old rows with 2 added give 5, a change in the
    // first row gives 0.
    std::size_t kept = 0;
    while (kept < entries.size() && kept < m_entries.size() &&
           SamePlace(entries[kept], m_entries[kept]))
        ++kept;
    m_keptEntries = static_cast<int>(kept);
    m_entries.swap(entries);
}

int PackageReview::RowsWithProblems() const
{
    int rows = 0;
    for (const PackageEntry& entry : m_entries)
        rows += entry.Problems != 0 ? 1 : 0;
    return rows;
}

// The entry lies in m_files, so the pointer must not be kept across a Refresh(), which may replace
// the file's rows.
const PackageEntry* PackageReview::Find(const std::string& file, int row) const
{
    const auto rows = m_files.find(file);
    if (rows == m_files.end() || row < 1 || row > static_cast<int>(rows->second.Rows.size()))
        return nullptr;
    return &rows->second.Rows[static_cast<std::size_t>(row - 1)];
}
