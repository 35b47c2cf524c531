/*
 * Settles a pending row only once the download lock is taken; otherwise the state stays
 * FolderBusy.
 */
#include "PackageChangeLock.h"

#include "PendingRow.h"

PackageChangeLock::PackageChangeLock(const PackageLayout& layout)
    : m_lock(layout.DownloadLockPath())
{
    if (!m_lock.Take())
        return;
    m_state = PendingRow(layout).Settle() ? State::Held : State::NotSettled;
}
