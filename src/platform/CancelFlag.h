#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Tells a running transfer that its result is no longer wanted. The transfer looks at it between
// reads and while it waits, so it ends within a moment of being cancelled instead of running its
// retries to the end. Any thread may cancel; the flag never goes back.
class CancelFlag
{
public:
    void Cancel();
    bool Cancelled() const { return m_cancelled.load(); }

    // Waits for the given time, or less when cancelled meanwhile. Returns false when cancelled.
    bool Wait(std::chrono::milliseconds wait) const;

    // A flag that nobody cancels, for transfers that run to their end.
    static const CancelFlag& Never();

private:
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_lock;
    mutable std::condition_variable m_signal;
};
