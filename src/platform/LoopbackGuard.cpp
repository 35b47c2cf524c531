/*
 * Decides from the text of a host alone, with no name lookup, whether a connection may be made
 * while the environment restricts the process to this machine.
 */
#include "LoopbackGuard.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>

bool LoopbackGuard::Active()
{
    // Read once, at the first call; later changes to the environment have no effect.
    static const bool active = std::getenv("KELVO_LOOPBACK_ONLY") != nullptr;
    return active;
}

bool LoopbackGuard::IsLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1)
        return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

bool LoopbackGuard::AllowsConnection(const std::string& host)
{
    if (!Active() || IsLoopbackHost(host))
        return true;
    std::fprintf(stderr, "loopback guard: refused a connection to %s outside this machine\n",
                 host.c_str());
    return false;
}
