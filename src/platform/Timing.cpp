#include "Timing.h"

#include <thread>

void Timing::Pause(std::chrono::milliseconds wait) const
{
    std::this_thread::sleep_for(Interval(wait));
}

const Timing& Timing::Real()
{
    static const Timing real;
    return real;
}
