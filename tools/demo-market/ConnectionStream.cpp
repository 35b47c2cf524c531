#include "ConnectionStream.h"

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

short WaitForSocket(int socket, short events, int timeoutMs)
{
    pollfd entry{socket, events, 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    return ready > 0 ? entry.revents : 0;
}

using NameGetter = int (*)(int, sockaddr*, socklen_t*);

void AddressOf(int socket, NameGetter getName, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = -1;
    if (getName(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

} // namespace

bool ConnectionStream::is_readable() const
{
    return WaitForSocket(Socket, POLLIN, TimeoutMs) != 0;
}

bool ConnectionStream::is_writable() const
{
    const short events = WaitForSocket(Socket, POLLOUT | POLLRDHUP, TimeoutMs);
    return (events & POLLOUT) && !(events & (POLLRDHUP | POLLHUP | POLLERR));
}

ssize_t ConnectionStream::read(char* buffer, size_t size)
{
    if (LineAt == Line.size()) {
        if (!is_readable())
            return -1;
        if (size > 1)
            return ::recv(Socket, buffer, size, 0);
        if (!TakeLine())
            return ::recv(Socket, buffer, size, 0);
    }
    const size_t count = std::min(size, Line.size() - LineAt);
    std::memcpy(buffer, Line.data() + LineAt, count);
    LineAt += count;
    return static_cast<ssize_t>(count);
}

// Takes the bytes up to and with the next line end, or all that have come when none has yet.
bool ConnectionStream::TakeLine()
{
    char waiting[4096];
    const ssize_t peeked = ::recv(Socket, waiting, sizeof waiting, MSG_PEEK | MSG_DONTWAIT);
    if (peeked <= 0)
        return false;
    const char* end = static_cast<const char*>(std::memchr(waiting, '\n', peeked));
    const size_t length = end ? static_cast<size_t>(end - waiting) + 1 : static_cast<size_t>(peeked);
    Line.resize(length);
    const ssize_t got = ::recv(Socket, &Line[0], length, 0);
    Line.resize(got > 0 ? static_cast<size_t>(got) : 0);
    LineAt = 0;
    return got > 0;
}

ssize_t ConnectionStream::write(const char* data, size_t size)
{
    if (!is_writable())
        return -1;
    return ::send(Socket, data, size, MSG_NOSIGNAL);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    AddressOf(Socket, ::getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    AddressOf(Socket, ::getsockname, ip, port);
}
