#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace ClosedPort {

// A loopback address where nothing listens: connections to it are refused. The port is bound by
// this program, never listened on, and held to its end, so no other program can take it meanwhile.
inline std::string Address()
{
    static const std::string address = [] {
        const int held = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in bound{};
        bound.sin_family = AF_INET;
        bound.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof bound;
        ::bind(held, reinterpret_cast<sockaddr*>(&bound), length);
        ::getsockname(held, reinterpret_cast<sockaddr*>(&bound), &length);
        return "127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
    }();
    return address;
}

} // namespace ClosedPort
