#pragma once

#include <mutex>
#include <string>
#include <vector>

// The addresses of the browser windows, in GBK as URL lists hold them, one slot per window that
// has had a title, in the order the windows got them. A closed window leaves its slot blank for the
// next new window, so a saved URL list keeps the order of the windows. Slots are numbered from 0;
// -1 stands for "no slot". Every operation runs under the list's lock, so it may be read and
// written from any thread.
class WindowAddressList
{
public:
    // The first blank slot from the head; -1 when there is none or the list is empty.
    int FindFreeSlot() const;

    // Writes address into slot; a slot that no longer exists (the list was emptied since) is left
    // alone. Returns 1 when written.
    int Write(int slot, const std::string& address);
    // Appends a slot holding address and returns its number.
    int Append(const std::string& address);
    // Empties the list completely (closing every window).
    void Clear();

    bool Empty() const;
    // A copy of the slots as they are now.
    std::vector<std::string> Slots() const;

private:
    std::vector<std::string> m_slots;
    mutable std::mutex m_lock;
};
