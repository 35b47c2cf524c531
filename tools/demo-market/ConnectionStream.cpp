/*
 * Wraps one client socket for the HTTP library and polls it before receiving or sending.
 * Single-byte reads are served from Lines, which TakeLines refills with a head or a line; larger
 * reads drain what is left there before they go to the socket. Writes pass through the pace
 * object, which calls back to send.
 */
#include "ConnectionStream.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

short WaitForSocket(int socket, short events, int timeoutMs)
{
    pollfd entry{socket, events, 0};
    const int ready = ::poll(&entry, 1, timeoutMs);
    // A timeout and a failed poll both give 0. Otherwise the result may include POLLHUP or
    // POLLERR, which poll reports unasked.
    return ready > 0 ? entry.revents : 0;
}

using NameGetter = int (*)(int, sockaddr*, socklen_t*);

void AddressOf(int socket, NameGetter getName, std::string& ip, int& port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    // An empty ip and port -1 remain when the call fails or the family is neither IPv4 nor IPv6.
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
    // A hang-up or an error counts as readable too, so that recv runs and reports it.
    return WaitForSocket(Socket, POLLIN, TimeoutMs) != 0;
}

bool ConnectionStream::is_writable() const
{
    const short events = WaitForSocket(Socket, POLLOUT | POLLRDHUP, TimeoutMs);
    return (events & POLLOUT) && !(events & (POLLRDHUP | POLLHUP | POLLERR));
}

ssize_t ConnectionStream::read(char* buffer, size_t size)
{
    if (LinesAt == Lines.size()) {
        if (!is_readable())
            return -1;
        if (size > 1)
            return ::recv(Socket, buffer, size, 0);
        // When nothing could be taken, a plain recv tells the caller whether the connection ended
        // or failed.
        if (!TakeLines())
            return ::recv(Socket, buffer, size, 0);
    }
    const size_t count = std::min(size, Lines.size() - LinesAt);
    std::memcpy(buffer, Lines.data() + LinesAt, count);
    LinesAt += count;
    return static_cast<ssize_t>(count);
}

// Takes the request's head up to and with its blank line when it has come whole, otherwise the
// next line (a chunk's size line, or the part of a head that has come).
bool ConnectionStream::TakeLines()
{
    char waiting[8192];
    // Peeking leaves the bytes on the socket until the length to take is known. With a head
    // followed by "BODY", the head goes into Lines and "BODY" stays. A head longer than this
    // buffer is taken line by line.
    const ssize_t peeked = ::recv(Socket, waiting, sizeof waiting, MSG_PEEK | MSG_DONTWAIT);
    if (peeked <= 0)
        return false;
    const std::string_view bytes(waiting, static_cast<size_t>(peeked));
    const size_t headEnd = bytes.find("\r\n\r\n");
    const size_t lineEnd = bytes.find('\n');
    const size_t length = headEnd != std::string_view::npos   ? headEnd + 4
                          : lineEnd != std::string_view::npos ? lineEnd + 1
                                                              : bytes.size();
    Lines.resize(length);
    const ssize_t got = ::recv(Socket, &Lines[0], length, 0);
    Lines.resize(got > 0 ? static_cast<size_t>(got) : 0);
    LinesAt = 0;
    return got > 0;
}

ssize_t ConnectionStream::write(const char* data, size_t size)
{
    const auto sendWhenWritable = [this](const char* bytes, size_t count) -> ssize_t {
        if (!is_writable())
            return -1;
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which by
        // default ends the process.
        return ::send(Socket, bytes, count, MSG_NOSIGNAL);
    };
    return Pace.Send(sendWhenWritable, data, size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    AddressOf(Socket, ::getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    AddressOf(Socket, ::getsockname, ip, port);
}
