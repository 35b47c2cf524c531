#pragma once

#include "Catalogue.h"
#include "ConnectionRegistry.h"
#include "FaultResponder.h"
#include "FixtureFolder.h"
#include "SellerDesk.h"
#include "StopSignal.h"
#include "platform/MarketSettings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

class MarketHttpServer;

// The local marketplace simulator: an HTTP server on 127.0.0.1 that answers as a proxy
// (absolute-form requests, routed by the host of the address) and directly (routed by the Host
// header; the simulator's own address stands for the marketplace home host). Pages come from the
// fixture folder first, then from the seller pages (login and archive, which read the request's
// cookies; the login form alone is answered to a POST), then from the seeded catalogue; anything
// else is a 404 page. Query keys
// "demo-fault", "demo-ms" and "demo-marker" select a fault mode per request (see FaultPlan).
//
// The network model makes loopback behave like a seller's line: every answer waits the latency
// before its first byte, as a round trip would, each connection's answer is paced to the rate,
// and pictures have the size of real item pictures. The defaults answer at once, unpaced, with
// small pictures.
//
// A server is started once and stopped once; Stop also ends responses that are stalled or slow
// on purpose, and the destructor stops a running server.
class MarketServer
{
public:
    struct Options
    {
        std::string FixturesDir; // empty: no fixtures
        uint64_t Seed = 1;
        bool Verbose = false;  // one line per request on stderr
        MarketSettings Market; // the hosts the catalogue answers for
        int LatencyMs = 0;     // wait before each answer
        int RateKbps = 0;      // KB/s of each connection's answers; 0: unpaced
        int PictureKb = 0;     // size of the pictures; 0: as small as they are
        int PageKb = 0;        // size item pages are padded to; 0: as written
        // Told the address of every request before it is answered, on the connection's thread.
        std::function<void(const std::string& address)> RequestWatcher;
        // Told the address of every answer and the size of the body it was given, on the
        // connection's thread.
        std::function<void(const std::string& address, std::size_t bodyBytes)> AnswerWatcher;
    };

    explicit MarketServer(Options options);
    ~MarketServer();
    MarketServer(const MarketServer&) = delete;
    MarketServer& operator=(const MarketServer&) = delete;

    // Listens on 127.0.0.1:port (0: any free port) on threads of its own; returns the port, or
    // -1 when the port cannot be bound or the server was started before.
    int Start(int port);
    void Stop();

private:
    void WaitUntilListening() const;
    void HandleRequest(const httplib::Request& request, httplib::Response& response) const;
    MarketPage PageFor(const RequestTarget& target, const SellerVisit& visit) const;
    void LogRequest(const httplib::Request& request, const RequestTarget& target,
                    const MarketPage& page, const FaultPlan& plan) const;

    Options Settings;
    Catalogue Pages;
    SellerDesk Sellers;
    FixtureFolder Fixtures;
    StopSignal Stopping;
    ConnectionRegistry Connections;
    FaultResponder Faults;
    std::unique_ptr<MarketHttpServer> Http;
    std::thread Listener;
};
