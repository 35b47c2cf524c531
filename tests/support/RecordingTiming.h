/*
 * Pause appends its wait to a list under a mutex instead of sleeping, so pauses from several
 * threads can be recorded and read back. The cancel flag is not looked at.
 */
#pragma once

#include "platform/Timing.h"

#include <mutex>
#include <vector>

// Timing for tests: every pause returns at once and is remembered, timers run in a millisecond.
class RecordingTiming : public Timing
{
public:
    using Timing::Pause;
    void Pause(std::chrono::milliseconds wait, const CancelFlag&) const override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pauses.push_back(wait.count());
    }

    std::chrono::milliseconds Interval(std::chrono::milliseconds) const override
    {
        return std::chrono::milliseconds(1);
    }

    std::vector<long> Pauses() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_pauses;
    }

    long CountOf(long wait) const
    {
        long count = 0;
        // Pauses() takes the lock and returns a copy, so this method must not hold the
        // non-recursive mutex itself. With pauses 5, 7, 5, CountOf(5) gives 2.
        for (long pause : Pauses())
            count += pause == wait;
        return count;
    }

private:
    mutable std::mutex m_lock;
    mutable std::vector<long> m_pauses;
};
