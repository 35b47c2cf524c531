/*
 * Lists open sockets under one mutex, so a socket racing with ShutdownAll is either refused or
 * already listed when the shutdown loop runs.
 */
#include "ConnectionRegistry.h"

#include <sys/socket.h>

int ConnectionRegistry::Admit(int socket)
{
    std::lock_guard<std::mutex> lock(Mutex);
    if (Closed)
        return 0;
    Open.insert(socket);
    return 1;
}

void ConnectionRegistry::Release(int socket)
{
    std::lock_guard<std::mutex> lock(Mutex);
    Open.erase(socket);
}

void ConnectionRegistry::ShutdownAll()
{
    std::lock_guard<std::mutex> lock(Mutex);
    Closed = true;
    for (int socket : Open)
        ::shutdown(socket, SHUT_RDWR);
}
