#pragma once

// The item download and the history batch fill the one shared item record: while the run of one
// goes on, the other may not start, redo or skip an item. A run holds the slot from its start
// until it ends or stands at an item; its owner is the flow that runs it.
class DownloadSlot
{
public:
    // What a refused start, redo or skip tells the seller (UTF-8).
    static constexpr const char* BusyText = "另一个下载窗口正在下载,请等它完成!";

    // Takes the slot for owner. False, leaving it as it is, when another owner holds it.
    bool Take(const void* owner)
    {
        if (HeldByOther(owner))
            return false;
        m_holder = owner;
        return true;
    }
    // Frees the slot when owner holds it.
    void Release(const void* owner)
    {
        if (m_holder == owner)
            m_holder = nullptr;
    }
    bool HeldByOther(const void* owner) const { return m_holder && m_holder != owner; }
    // A download is under way.
    bool Held() const { return m_holder != nullptr; }

private:
    const void* m_holder{nullptr};
};
