#pragma once

#include "PackageLayout.h"
#include "platform/FolderLock.h"

// The folder's lock held for a change of the data package — taking rows out, changing titles or
// prices, taking a change back — with a pending row settled first, so that the rows are numbered
// as a download run would leave them. Released at the object's end.
class PackageChangeLock
{
public:
    enum class State
    {
        Held,
        FolderBusy, // a download holds the folder's package
        NotSettled, // a pending row could not be taken back: nothing may change
    };

    explicit PackageChangeLock(const PackageLayout& layout);

    State Status() const { return m_state; }

private:
    FolderLock m_lock;
    State m_state{State::FolderBusy};
};
