/*
 * Guards the slot vector with one mutex, taken anew by each method. FindFreeSlot followed by Write
 * is therefore two separate steps, and the slot may change hands between them.
 */
#include "shell/WindowAddressList.h"

int WindowAddressList::FindFreeSlot() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (m_slots[slot].empty())
            return static_cast<int>(slot);
    }
    return -1;
}

// Writing an empty address frees the slot for FindFreeSlot. The -1 of a failed search is refused.
int WindowAddressList::Write(int slot, const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_slots.size())
        return 0;
    m_slots[slot] = address;
    return 1;
}

int WindowAddressList::Append(const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_slots.push_back(address);
    return static_cast<int>(m_slots.size()) - 1;
}

void WindowAddressList::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_slots.clear();
}

// Blank slots count as content: this is true only when there are no slots.
bool WindowAddressList::Empty() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_slots.empty();
}

std::vector<std::string> WindowAddressList::Slots() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_slots;
}
