#pragma once

#include <condition_variable>
#include <mutex>

// Raised once when the simulator stops. Every deliberate wait of a fault mode (delay, drip, stall)
// waits on it, so stopping the server never has to sit out a slow response.
class StopSignal
{
public:
    void Raise();
    bool IsRaised() const;

    // Waits for the given number of milliseconds; 1 when the time ran out, 0 when stopped first.
    int WaitFor(int milliseconds) const;

private:
    mutable std::mutex Mutex;
    mutable std::condition_variable Changed;
    bool Raised = false;
};
