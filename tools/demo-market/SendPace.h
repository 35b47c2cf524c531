#pragma once

#include "StopSignal.h"

#include <cstddef>
#include <functional>

#include <sys/types.h>

// The rate a connection's answers are sent at, as a slow line would carry them: the bytes go out
// in slices of a fiftieth of a second, each after the time the rate gives the bytes before it.
// Rate 0 sends everything at once. Stopping the server ends a paced send.
class SendPace
{
public:
    using SendFunction = std::function<ssize_t(const char* data, size_t size)>;

    SendPace(int kilobytesPerSecond, const StopSignal& stop)
        : BytesPerSecond(static_cast<size_t>(kilobytesPerSecond) * 1024), Stop(stop)
    {
    }

    // Sends size bytes through send; the bytes sent, or -1 when nothing could be sent or the
    // server stopped.
    ssize_t Send(const SendFunction& send, const char* data, size_t size) const;

private:
    size_t BytesPerSecond;
    const StopSignal& Stop;
};
