#pragma once

#include <cstdint>
#include <string>

// The row being written, noted down before the package grows: a run that ends between a row and
// its log entry leaves the note behind, and the next run takes that row out again, so that a
// package never holds a row its log does not name (the item would be downloaded a second time).
class RowJournal
{
public:
    struct Entry
    {
        std::string PackageName;    // "N.csv"
        std::int64_t PackageSize{}; // the package's size before the row
        std::string LogName;        // the log that names the row: "history2.txt" or "history.txt"
        std::int64_t LogSize{};     // the log's size before the row's entry
    };

    // path: the note's file. Both writers share one, as they share the packages.
    explicit RowJournal(std::string path);

    // Notes the row down (replacing the file whole). Returns 1, or 0 when it could not be.
    int Begin(const Entry& entry) const;
    // The row and its log entry are written: the note goes.
    void End() const;
    // The note a run left behind. False when there is none, or when the file is not such a note.
    bool Read(Entry& entry) const;

private:
    std::string m_path;
};
