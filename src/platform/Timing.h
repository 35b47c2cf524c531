#pragma once

#include "CancelFlag.h"

#include <chrono>

// Every wait the product makes (retry pauses, empty-read pauses, dialog timers, the reload
// watchdog) goes through one Timing object, so that tests can replace it and run in milliseconds
// while the product keeps the waits the rules give.
class Timing
{
public:
    virtual ~Timing() = default;

    // Blocks the calling thread for a wait of the given length, or until cancel is cancelled.
    virtual void Pause(std::chrono::milliseconds wait, const CancelFlag& cancel) const;
    void Pause(std::chrono::milliseconds wait) const { Pause(wait, CancelFlag::Never()); }

    // The interval a timer really runs for a wait of the given length.
    virtual std::chrono::milliseconds Interval(std::chrono::milliseconds wait) const
    {
        return wait;
    }

    // The product's timing: every wait as long as it says.
    static const Timing& Real();
};
