/*
 * Runs the simulator's life cycle and turns each request into one page. Start binds the port and
 * gives the accept loop to a listener thread; connection threads then enter HandleRequest, which
 * settles the host, waits the latency, looks up a page and hands it to the fault responder. Stop
 * raises the signal given to the latency wait, the pacing and the faults, cuts the connections and
 * then joins the listener.
 */
#include "MarketServer.h"

#include "MarketHttpServer.h"

#include <chrono>
#include <cstdio>

namespace {

const char kLoopback[] = "127.0.0.1";
constexpr int kStartLimitMs = 5000;

bool IsLoopbackName(const std::string& host)
{
    return host.empty() || host == kLoopback || host == "localhost" || host == "[::1]";
}

} // namespace

// The members are initialised in the order the header declares them: Settings must come first
// because the others read it after options has been moved from, and Faults needs Pages and
// Stopping before it.
MarketServer::MarketServer(Options options)
    : Settings(std::move(options)),
      Pages(Settings.Market, Settings.Seed, static_cast<size_t>(Settings.PictureKb) * 1024,
            static_cast<size_t>(Settings.PageKb) * 1024),
      Sellers(Settings.Market, Settings.Seed), Fixtures(Settings.FixturesDir),
      Faults(Pages, Stopping)
{
}

MarketServer::~MarketServer()
{
    // Destroying a thread that is still joinable would end the program; after an earlier Stop
    // there is nothing left to join.
    Stop();
}

int MarketServer::Start(int port)
{
    if (Http || Stopping.IsRaised())
        return -1;
    Http = std::make_unique<MarketHttpServer>(Connections, SendPace(Settings.RateKbps, Stopping));
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        HandleRequest(request, response);
    };
    Http->Get(".*", handler);
    Http->Post(".*", handler);
    const int bound = port == 0 ? Http->bind_to_any_port(kLoopback)
                                : (Http->bind_to_port(kLoopback, port) ? port : -1);
    if (bound < 0) {
        // Dropping the server lets a later Start try again with another port.
        Http.reset();
        return -1;
    }
    Listener = std::thread([this] { Http->listen_after_bind(); });
    WaitUntilListening();
    return bound;
}

// The library ignores a stop that comes before its accept loop runs, so Start returns only once
// the loop is running.
void MarketServer::WaitUntilListening() const
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
    while (!Http->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void MarketServer::Stop()
{
    // The signal goes first to wake threads that wait on purpose, then the shutdown ends blocked
    // reads and writes. The library waits for its pool before listening returns, so a thread still
    // held up would delay the join.
    Stopping.Raise();
    Connections.ShutdownAll();
    if (Http)
        Http->stop();
    if (Listener.joinable())
        Listener.join();
}

// Runs on several connection threads at once, so the watchers must cope with concurrent calls.
void MarketServer::HandleRequest(const httplib::Request& request, httplib::Response& response) const
{
    RequestTarget target = RequestTarget::Parse(request.target, request.get_header_value("Host"));
    if (IsLoopbackName(target.Host()))
        target.SetHost(Settings.Market.HomeHost);
    if (Settings.LatencyMs > 0)
        Stopping.WaitFor(Settings.LatencyMs);
    const std::string address = "http://" + target.Host() + target.PathAndQuery();
    if (Settings.RequestWatcher)
        Settings.RequestWatcher(address);
    const FaultPlan plan = FaultPlan::FromTarget(target);
    const SellerVisit visit{request.get_header_value("Cookie"), request.method == "POST",
                            request.body};
    MarketPage page = Catalogue::IsCookieEcho(target) ? Pages.CookieEchoPage(visit.Cookies)
                                                      : PageFor(target, visit);
    if (Settings.Verbose)
        LogRequest(request, target, page, plan);
    // Must come before the page is moved into the responder; the size is that of the page as
    // looked up, before a fault is applied.
    if (Settings.AnswerWatcher)
        Settings.AnswerWatcher(address, page.Body.size());
    Faults.Respond(plan, std::move(page), response);
}

MarketPage MarketServer::PageFor(const RequestTarget& target, const SellerVisit& visit) const
{
    MarketPage page;
    // A POST does not fall through to the fixtures or the catalogue, even when one of them has the
    // address.
    if (visit.Posted)
        return Sellers.Find(target, visit, page) ? page : Pages.ErrorPage(404);
    if (Fixtures.Find(target.Host(), target.PathAndQuery(), page) ||
        Sellers.Find(target, visit, page) || Pages.Find(target, page))
        return page;
    return Pages.ErrorPage(404);
}

void MarketServer::LogRequest(const httplib::Request& request, const RequestTarget& target,
                              const MarketPage& page, const FaultPlan& plan) const
{
    std::fprintf(stderr, "demo-market: %s http://%s%s %d%s%s\n", request.method.c_str(),
                 target.Host().c_str(), target.PathAndQuery().c_str(), page.Status,
                 plan.Name().empty() ? "" : " demo-fault=", plan.Name().c_str());
}
