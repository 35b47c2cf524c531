/*
 * Asks the kernel who connected the other end of a local socket, and gives both user ids as long
 * so that they compare directly.
 */
#include "platform/SocketPeer.h"

#include <sys/socket.h>
#include <unistd.h>

namespace SocketPeer {

long CurrentUser()
{
    return static_cast<long>(::getuid());
}

long UserOf(std::intptr_t descriptor)
{
    struct ucred peer
    {
    };
    socklen_t length = sizeof peer;
    if (descriptor < 0 ||
        ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
        length != sizeof peer)
        return -1;
    return static_cast<long>(peer.uid);
}

} // namespace SocketPeer
