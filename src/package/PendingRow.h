#pragma once

#include "PackageLayout.h"

// What a run cut short may have left in a working folder: part of a log entry, or a whole row
// whose log entry never came (the row journal names it). Everything that changes the package —
// a download run, taking rows out, any editing — settles it first, exactly as the next download
// run would: the torn entry goes, and so does the row, so that the item counts as not downloaded
// and comes again. The caller holds the folder's lock.
class PendingRow
{
public:
    // The row journal's file in the working folder; the writers of both logs share it.
    static constexpr const char* JournalFile = "output/.pending-row";

    explicit PendingRow(PackageLayout layout);

    // Returns true when no row is pending afterwards; false when a row that is not logged could
    // not be taken back, and its note stays for the next settling.
    bool Settle() const;

private:
    bool TakeBackUnloggedRow() const;

    PackageLayout m_layout;
};
