#include "LocalClock.h"

#include <mutex>

std::tm LocalClock::Now() const
{
    // std::localtime shares one result object in the process; copy it out under a lock.
    static std::mutex lock;
    const std::time_t now = std::time(nullptr);
    const std::lock_guard<std::mutex> guard(lock);
    return *std::localtime(&now);
}

std::string LocalClock::Stamp(const std::tm& time)
{
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &time);
    return text;
}

const LocalClock& LocalClock::Real()
{
    static const LocalClock real;
    return real;
}
