#pragma once

#include "package/LocalClock.h"

// Always the same moment, so that the description pictures' folder is known in advance.
class FixedClock : public LocalClock
{
public:
    std::tm Now() const override
    {
        std::tm time{};
        time.tm_year = 2024 - 1900;
        time.tm_mon = 0;
        time.tm_mday = 31;
        time.tm_hour = 23;
        time.tm_min = 59;
        time.tm_sec = 58;
        return time;
    }
    static constexpr const char* Stamp = "20240131235958";
};
