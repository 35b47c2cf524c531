/*
 * Pauses by waiting on the cancel flag, for the length Interval gives.
 */
#include "Timing.h"

void Timing::Pause(std::chrono::milliseconds wait, const CancelFlag& cancel) const
{
    cancel.Wait(Interval(wait));
}

const Timing& Timing::Real()
{
    static const Timing real;
    return real;
}
