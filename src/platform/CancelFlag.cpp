/*
 * Lets a thread sleep for a set time yet wake as soon as another calls Cancel.
 */
#include "CancelFlag.h"

void CancelFlag::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancelled = true;
    }
    m_signal.notify_all();
}

bool CancelFlag::Wait(std::chrono::milliseconds wait) const
{
    std::unique_lock<std::mutex> lock(m_lock);
    // True means the whole time passed without a cancel; a flag already set gives false at once.
    return !m_signal.wait_for(lock, wait, [this] { return m_cancelled.load(); });
}

const CancelFlag& CancelFlag::Never()
{
    static const CancelFlag never;
    return never;
}
