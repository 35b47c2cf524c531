/*
 * Keeps addresses in numbered slots, where an empty string marks a slot as free. Writing an
 * address takes a slot, and writing an empty one gives it back.
 */
#include "app/WindowAddressList.h"

int WindowAddressList::FindFreeSlot() const
{
    std::lock_guard<std::mutex> lock(m_searchLock);
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (m_slots[slot].empty())
            return static_cast<int>(slot);
    }
    // No free slot: the list grows only through Append.
    return -1;
}

int WindowAddressList::Write(int slot, const std::string& address)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_slots.size())
        return 0;
    m_slots[slot] = address;
    return 1;
}

int WindowAddressList::Append(const std::string& address)
{
    m_slots.push_back(address);
    return static_cast<int>(m_slots.size()) - 1;
}

void WindowAddressList::Clear()
{
    m_slots.clear();
}
