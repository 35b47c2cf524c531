/*
 * Keeps a flag that stays up once raised; waits test it under its mutex, so an earlier raise ends
 * them at once and a spurious wake-up does not.
 */
#include "StopSignal.h"

#include <chrono>

void StopSignal::Raise()
{
    {
        std::lock_guard<std::mutex> lock(Mutex);
        Raised = true;
    }
    Changed.notify_all();
}

bool StopSignal::IsRaised() const
{
    std::lock_guard<std::mutex> lock(Mutex);
    return Raised;
}

int StopSignal::WaitFor(int milliseconds) const
{
    std::unique_lock<std::mutex> lock(Mutex);
    const bool stopped =
        Changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return Raised; });
    return stopped ? 0 : 1;
}
