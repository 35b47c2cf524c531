#pragma once

#include <ctime>
#include <string>

// The local time of day as the package's folder names use it. The product reads the system
// clock; tests replace it so that folder names are known in advance.
class LocalClock
{
public:
    virtual ~LocalClock() = default;

    virtual std::tm Now() const;

    // The time as "%Y%m%d%H%M%S", e.g. 20240131235959.
    static std::string Stamp(const std::tm& time);

    static const LocalClock& Real();
};
