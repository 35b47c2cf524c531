#include "PendingRow.h"

#include "RowJournal.h"
#include "batch/DownloadLog.h"
#include "batch/DownloadedAddresses.h"
#include "platform/ByteFile.h"

PendingRow::PendingRow(PackageLayout layout) : m_layout(std::move(layout)) {}

bool PendingRow::Settle() const
{
    for (const char* log :
         {DownloadedAddresses::LiveItemsLog, DownloadedAddresses::ArchivedItemsLog})
        DownloadLog(m_layout.PathOf(log)).RepairTornTail();
    if (!TakeBackUnloggedRow())
        return false;
    RowJournal(m_layout.PathOf(JournalFile)).End();
    ByteFile::RemoveLeftovers(m_layout.PathOf(JournalFile));
    return true;
}

// The log's torn tail is gone by now: it grew past its noted size only when the row's entry is
// whole in it. A row whose entry did not come is cut off the package.
bool PendingRow::TakeBackUnloggedRow() const
{
    RowJournal::Entry unfinished;
    if (!RowJournal(m_layout.PathOf(JournalFile)).Read(unfinished) ||
        ByteFile::Size(m_layout.PathOf(unfinished.LogName)) > unfinished.LogSize)
        return true;
    const std::string package = m_layout.PackagePath(unfinished.PackageName);
    return ByteFile::Size(package) <= unfinished.PackageSize ||
           ByteFile::CutBack(package, unfinished.PackageSize) == 1;
}
