#pragma once

#include <mutex>
#include <vector>

typedef void CURLM;

// Keeps the transfer engines of finished transfers with their connections still open, so the next
// address on the same host goes over a connection that is already there instead of a new one.
// Each engine serves one transfer at a time; the shelf hands it out alone. The shelf is owned
// beside the cookie jar and goes before it (its connections hold entries of the jar's shared
// name cache), and after the transfer pool.
class ConnectionShelf
{
public:
    // Engines kept beyond this are closed: more never run at once in the product.
    static constexpr std::size_t Capacity = 4;

    ConnectionShelf() = default;
    ~ConnectionShelf();
    ConnectionShelf(const ConnectionShelf&) = delete;
    ConnectionShelf& operator=(const ConnectionShelf&) = delete;

    // The engine put back last (its connection is the likeliest to be open still), or a new one.
    CURLM* Take();
    // Keeps engine for the next transfer; beyond the capacity it is closed.
    void Put(CURLM* engine);

private:
    std::mutex m_lock;
    std::vector<CURLM*> m_engines;
};
