#pragma once

#include <cstdint>

// Who is at the other end of a local socket, so that nothing is handed to or taken from another
// user's process.
namespace SocketPeer {

// The user id of this process.
long CurrentUser();

// The user id of the process connected at the other end of the local socket descriptor; -1 when
// it cannot be told.
long UserOf(std::intptr_t descriptor);

} // namespace SocketPeer
