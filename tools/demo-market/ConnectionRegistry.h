#pragma once

#include <mutex>
#include <set>

// The client connections that are open right now. Stopping the server shuts every one of them
// down, which wakes a worker blocked on a read or a write at once; a connection that arrives after
// that is not admitted.
class ConnectionRegistry
{
public:
    // 1 when the connection may be served, 0 when the server is stopping.
    int Admit(int socket);
    // Forgets the connection; called before the socket is closed so its number cannot be reused
    // while it is still listed.
    void Release(int socket);
    void ShutdownAll();

private:
    std::mutex Mutex;
    std::set<int> Open;
    bool Closed = false;
};
