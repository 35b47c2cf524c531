#pragma once

#include "SendPace.h"

#include <httplib.h>

#include <string>

// The library's view of one client connection. Reads and writes wait for the socket with a
// bound, and a connection whose client has hung up is no longer writable, so a response that
// keeps a connection open on purpose (a stall) notices when the client gives up.
//
// The library reads a request's head one byte at a time; those bytes come from the head taken off
// the socket in one read, so a request costs a few system calls instead of two a byte. Nothing
// past the head is taken, so a body and the next request on the connection stay on the socket.
// What is written goes out at the pace of the simulator's network model.
class ConnectionStream : public httplib::Stream
{
public:
    ConnectionStream(int socket, int timeoutMs, const SendPace& pace)
        : Socket(socket), TimeoutMs(timeoutMs), Pace(pace)
    {
    }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* buffer, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return Socket; }

private:
    bool TakeLines();

    int Socket;
    int TimeoutMs;
    const SendPace& Pace;
    std::string Lines;
    size_t LinesAt{0};
};
