/*
 * Serves each accepted connection on a pool thread, from registration to close. An admitted
 * connection loops: wait for bytes, peek at the request line, then either reset or let the library
 * read and answer the request. The loop ends in a graceful close or a reset, and both release the
 * socket from the registry before closing it, so that the registry cannot act on a descriptor
 * number the system has reused.
 */
#include "MarketHttpServer.h"

#include "ConnectionRegistry.h"
#include "ConnectionStream.h"
#include "FaultPlan.h"

#include <chrono>
#include <thread>

#include <linux/sockios.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kReadTimeoutMs = 5000;
constexpr int kKeepAliveMs = 5000;
constexpr int kRequestsPerConnection = 100;
constexpr int kConnectionThreads = 32;
constexpr size_t kRequestLineLimit = 8192;
// The only bodies the simulator reads are login forms.
constexpr size_t kBodyLimit = 64 * 1024;
// How long the bytes already sent may take to reach the client before a reset, which would
// otherwise let them be lost.
constexpr int kDrainLimitMs = 200;

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool WaitForNextRequest(int socket)
{
    // A close by the client also makes the socket readable, so this can return true with no
    // request behind it; the peek that follows then finds the end of the stream.
    pollfd entry{socket, POLLIN, 0};
    return ::poll(&entry, 1, kKeepAliveMs) > 0;
}

void SetNoDelay(int socket)
{
    // Otherwise small paced writes could be held back until earlier ones are acknowledged, which
    // would distort the pace.
    int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Only SO_REUSEADDR: a second simulator on a port in use must fail to bind.
void ListeningSocketOptions(socket_t socket)
{
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

void LetSentBytesDrain(int socket)
{
    for (int waited = 0; waited < kDrainLimitMs; waited += 5) {
        // SIOCOUTQ counts the bytes the peer has not acknowledged yet; at zero the reset has
        // nothing left to discard on this side.
        int unsent = 0;
        if (::ioctl(socket, SIOCOUTQ, &unsent) != 0 || unsent == 0)
            return;
        Pause(5);
    }
}

} // namespace

MarketHttpServer::MarketHttpServer(ConnectionRegistry& connections, SendPace pace)
    : Connections(connections), Pace(pace)
{
    // A connection keeps its thread until it closes, idle waits included, so at most 32 are served
    // at once and further ones queue.
    new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
    set_socket_options(ListeningSocketOptions);
    set_payload_max_length(kBodyLimit);
}

bool MarketHttpServer::process_and_close_socket(socket_t sock)
{
    if (!Connections.Admit(sock)) {
        ::close(sock);
        return false;
    }
    SetNoDelay(sock);
    ServeRequests(sock);
    return true;
}

void MarketHttpServer::ServeRequests(int socket)
{
    ConnectionStream stream(socket, kReadTimeoutMs, Pace);
    const auto withoutContentCoding = [](httplib::Request& request) {
        request.headers.erase("Accept-Encoding");
    };
    for (int left = kRequestsPerConnection; left > 0 && WaitForNextRequest(socket); --left) {
        const std::string requestLine = PeekRequestLine(socket);
        const bool refused =
            FaultPlan::FromRequestLine(requestLine).GetMode() == FaultPlan::Mode::Refuse;
        bool clientCloses = false;
        // A refused request is never handed to the library. On the last allowed request, left == 1
        // makes the library announce the close to the client.
        if (refused || !process_request(stream, left == 1, clientCloses, withoutContentCoding)) {
            CloseWithReset(socket);
            return;
        }
        if (clientCloses)
            break;
    }
    CloseGracefully(socket);
}

std::string MarketHttpServer::PeekRequestLine(int socket)
{
    std::string bytes(kRequestLineLimit, '\0');
    for (int waited = 0; waited < kReadTimeoutMs; waited += 5) {
        const ssize_t got = ::recv(socket, &bytes[0], bytes.size(), MSG_PEEK | MSG_DONTWAIT);
        if (got == 0)
            return std::string();
        const size_t end = got > 0 ? bytes.find("\r\n") : std::string::npos;
        // With nothing to read, got is -1 and its cast equals npos, so neither test holds and the
        // loop waits. A full buffer without a line end is returned whole.
        if (end < static_cast<size_t>(got) || got == static_cast<ssize_t>(bytes.size()))
            return bytes.substr(0, std::min(end, static_cast<size_t>(got)));
        Pause(5);
    }
    return std::string();
}

void MarketHttpServer::CloseGracefully(int socket)
{
    Connections.Release(socket);
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void MarketHttpServer::CloseWithReset(int socket)
{
    LetSentBytesDrain(socket);
    Connections.Release(socket);
    // Lingering for zero seconds makes close send a reset instead of an orderly end.
    linger abort{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(socket);
}
