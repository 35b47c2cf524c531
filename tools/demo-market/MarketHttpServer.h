#pragma once

#include "SendPace.h"

#include <httplib.h>

class ConnectionRegistry;

// The library's server with the simulator's own handling of each connection: every connection is
// registered so that stopping can cut it, a request that asks for a refused connection is reset
// before anything is answered, a response the server gave up on ends in a reset, and pages go out
// without content coding so that clients see exactly the bytes of the catalogue or the fixture,
// at the pace given.
class MarketHttpServer : public httplib::Server
{
public:
    MarketHttpServer(ConnectionRegistry& connections, SendPace pace);

private:
    bool process_and_close_socket(socket_t sock) override;

    void ServeRequests(int socket);
    // The first line of the next request, read without taking it off the socket.
    static std::string PeekRequestLine(int socket);
    void CloseGracefully(int socket);
    void CloseWithReset(int socket);

    ConnectionRegistry& Connections;
    SendPace Pace;
};
