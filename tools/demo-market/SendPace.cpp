/*
 * Spreads one send over time by cutting it into slices and waiting after each until the rate
 * allows the bytes sent so far.
 */
#include "SendPace.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr size_t kSlicesPerSecond = 50;

} // namespace

ssize_t SendPace::Send(const SendFunction& send, const char* data, size_t size) const
{
    if (BytesPerSecond == 0)
        return send(data, size);
    // At 100 KB a second a slice is 102400 / 50 = 2048 bytes.
    const size_t slice = std::max<size_t>(1, BytesPerSecond / kSlicesPerSecond);
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    while (sent < size) {
        const ssize_t got = send(data + sent, std::min(slice, size - sent));
        if (got <= 0)
            return sent > 0 ? static_cast<ssize_t>(sent) : -1;
        sent += static_cast<size_t>(got);
        // Due times count from the start, so delays do not add up; 2048 bytes at 100 KB a second
        // are due after 20 ms.
        const auto due = start + std::chrono::microseconds(sent * 1000000 / BytesPerSecond);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            due - std::chrono::steady_clock::now());
        if (wait.count() > 0 && !Stop.WaitFor(static_cast<int>(wait.count())))
            return -1;
    }
    return static_cast<ssize_t>(sent);
}
