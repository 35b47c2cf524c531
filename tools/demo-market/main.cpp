// demo-market: the local marketplace simulator. Serves the demo catalogue, a fixture folder and
// the fault modes on 127.0.0.1 until it receives SIGINT or SIGTERM.
#include "MarketServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kUsage[] = "usage: demo-market [--port N] [--fixtures DIR] [--seed N] [--verbose]\n"
                      "                   [--latency MS] [--rate KBPS] [--picture-kb N]\n"
                      "                   [--page-kb N]\n";
// Bounds of the network model: a minute's round trip, a gigabyte a second, a 50 MB picture, a
// 10 MB item page.
constexpr long long kLatencyLimitMs = 60000;
constexpr long long kRateLimitKbps = 1024 * 1024;
constexpr long long kPictureLimitKb = 50 * 1024;
constexpr long long kPageLimitKb = 10 * 1024;

struct CommandLine
{
    int Port = 0;
    MarketServer::Options Options;
};

// A whole decimal number in [0, limit]; -1 otherwise.
long long NumberIn(const char* text, long long limit)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > limit)
        return -1;
    return value;
}

int ParseCommandLine(int argc, char** argv, CommandLine& line)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--verbose") {
            line.Options.Verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            return 0;
        const char* value = argv[++i];
        if (option == "--port" && NumberIn(value, 65535) >= 0)
            line.Port = static_cast<int>(NumberIn(value, 65535));
        else if (option == "--seed" && NumberIn(value, 0x7fffffffffffffffLL) >= 0)
            line.Options.Seed = static_cast<uint64_t>(NumberIn(value, 0x7fffffffffffffffLL));
        else if (option == "--latency" && NumberIn(value, kLatencyLimitMs) >= 0)
            line.Options.LatencyMs = static_cast<int>(NumberIn(value, kLatencyLimitMs));
        else if (option == "--rate" && NumberIn(value, kRateLimitKbps) >= 0)
            line.Options.RateKbps = static_cast<int>(NumberIn(value, kRateLimitKbps));
        else if (option == "--picture-kb" && NumberIn(value, kPictureLimitKb) >= 0)
            line.Options.PictureKb = static_cast<int>(NumberIn(value, kPictureLimitKb));
        else if (option == "--page-kb" && NumberIn(value, kPageLimitKb) >= 0)
            line.Options.PageKb = static_cast<int>(NumberIn(value, kPageLimitKb));
        else if (option == "--fixtures")
            line.Options.FixturesDir = value;
        else
            return 0;
    }
    return 1;
}

// Blocks SIGINT and SIGTERM in every thread (the server's threads inherit the mask), so that
// the main thread alone takes them with sigwait.
sigset_t BlockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    if (!ParseCommandLine(argc, argv, line)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    line.Options.Market = MarketSettings::Load();
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t stopSignals = BlockStopSignals();

    MarketServer server(line.Options);
    const int port = server.Start(line.Port);
    if (port < 0) {
        std::fprintf(stderr, "demo-market: cannot listen on 127.0.0.1:%d\n", line.Port);
        return 1;
    }
    std::printf("demo-market listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
