// The 960-item shop of the demo marketplace (40 list pages of 24, and the page after the last that
// says nothing was found) listed by kelvo-cli shop as a seller runs it, against fetching the same
// list pages one after another with plain libcurl: list pages per second of both, and their
// ratio. The list's own time runs from the list address read off the shop page to the last page
// read, so the web engine's start-up is not counted.
//
// The product keeps its connection from page to page (two connects for the 41 pages), so the
// plain fetch it is measured against keeps one too. kelvo-cli starts afresh every time, so its
// first pages meet a cold process (code not yet paged in, a new thread's memory): the ratio is
// taken against the plain fetch in a process of its own, started afresh the same way ("fresh").
// The same fetch in the benchmark's own process, warm after the first iteration ("warm"), and
// over a connection of its own for every page ("each"), show what a warm process and a connect
// per page would change.
//
// On the demo marketplace's network model, where every answer waits 40 ms as a round trip of a
// seller's line does, the same list against its floor (one wait per list page), with the requests
// and body bytes of a listed item.

#include "MarketServer.h"
#include "ModelMarket.h"
#include "OwnUserSession.h"
#include "platform/MarketSettings.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Shop = "http://bigshop.taobao.com/";
const std::string ListAddress = "http://bigshop.taobao.com/i/asynSearch.htm?mid=w-2&wid=2&search=y"
                                "&orderType=newOn_desc";

// Runs the plain fetch in the process started with it and prints its milliseconds.
const std::string PlainFetchOption = "--plain-fetch";

struct ListFigures
{
    int Pages{0};
    double ListMs{0};
};

ListFigures RunShopCommand(const std::string& proxy)
{
    std::string pattern = (fs::temp_directory_path() / "kelvo-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    const std::string command = "cd '" + folder.string() + "' && " + KELVO_BIN_DIR +
                                "/kelvo-cli --proxy " + proxy + " shop " + Shop +
                                " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ListFigures figures;
    char line[4096];
    int items = 0;
    while (std::fgets(line, sizeof line, pipe))
        std::sscanf(line, "kelvo-cli: %d items listed from %d list pages in %lf ms", &items,
                    &figures.Pages, &figures.ListMs);
    const int status = ::pclose(pipe);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || items != 960)
        figures.Pages = 0;
    return figures;
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

// The same pages, one after another, each read whole: over one connection kept open, as the
// product's internet session keeps its own, or over a connection of its own each.
double PlainFetch(const std::string& proxy, int pages, bool connectionEach)
{
    CURL* curl = nullptr;
    const auto begin = std::chrono::steady_clock::now();
    for (int page = 1; page <= pages; ++page) {
        if (!curl || connectionEach) {
            if (curl)
                curl_easy_cleanup(curl);
            curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_PROXY, ("http://" + proxy).c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
        }
        const std::string url =
            page == 1 ? ListAddress : ListAddress + "&pageNum=" + std::to_string(page);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_perform(curl);
    }
    curl_easy_cleanup(curl);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

// The plain fetch over one kept connection, in a process started for it.
double FreshPlainFetch(const std::string& proxy, int pages)
{
    const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe " + PlainFetchOption +
                                " " + proxy + " " + std::to_string(pages);
    FILE* pipe = ::popen(command.c_str(), "r");
    double ms = 0;
    if (std::fscanf(pipe, "%lf", &ms) != 1)
        ms = 0;
    ::pclose(pipe);
    return ms;
}

void ShopListAgainstPlainFetch(benchmark::State& state)
{
    const OwnUserSession session;
    MarketServer server{MarketServer::Options{}};
    const int port = server.Start(0);
    if (port <= 0) {
        state.SkipWithError("the demo marketplace did not start");
        return;
    }
    const std::string proxy = "127.0.0.1:" + std::to_string(port);
    // Each iteration lists the shop and fetches its pages both ways; the figures are the sums of
    // all iterations, so one slow moment of the machine weighs little.
    int pages = 0;
    double listMs = 0;
    double freshMs = 0;
    double warmMs = 0;
    double eachMs = 0;
    for (auto _ : state) {
        const ListFigures list = RunShopCommand(proxy);
        if (list.Pages == 0) {
            state.SkipWithError("kelvo-cli shop did not list the whole shop");
            break;
        }
        pages += list.Pages;
        listMs += list.ListMs;
        freshMs += FreshPlainFetch(proxy, list.Pages);
        warmMs += PlainFetch(proxy, list.Pages, false);
        eachMs += PlainFetch(proxy, list.Pages, true);
        state.SetIterationTime(list.ListMs / 1000.0);
    }
    server.Stop();
    const auto rate = [&](double ms) { return ms > 0 ? pages * 1000.0 / ms : 0.0; };
    state.counters["pages"] = pages;
    state.counters["list_pages_per_s"] = rate(listMs);
    state.counters["fresh_pages_per_s"] = rate(freshMs);
    state.counters["warm_pages_per_s"] = rate(warmMs);
    state.counters["each_pages_per_s"] = rate(eachMs);
    // The list against a kept connection in a fresh process: the product's own way of fetching.
    state.counters["ratio"] = freshMs > 0 ? rate(listMs) / rate(freshMs) : 0;
    state.counters["ratio_warm"] = warmMs > 0 ? rate(listMs) / rate(warmMs) : 0;
    state.counters["ratio_each"] = eachMs > 0 ? rate(listMs) / rate(eachMs) : 0;
}

BENCHMARK(ShopListAgainstPlainFetch)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void ShopListOnTheNetworkModel(benchmark::State& state)
{
    const OwnUserSession session;
    constexpr int RoundTripMs = 40;
    constexpr int ShopItems = 960;
    ModelMarket market(LineModel{RoundTripMs, 0, 0, 0});
    if (!market.Started()) {
        state.SkipWithError("the demo marketplace did not start");
        return;
    }
    int pages = 0;
    double listMs = 0;
    for (auto _ : state) {
        const ListFigures list = RunShopCommand(market.Proxy());
        if (list.Pages == 0) {
            state.SkipWithError("kelvo-cli shop did not list the whole shop");
            break;
        }
        pages += list.Pages;
        listMs += list.ListMs;
        state.SetIterationTime(list.ListMs / 1000.0);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double items = ShopItems * iterations;
    state.counters["pages"] = pages;
    state.counters["list_ms_40ms"] = listMs / iterations;
    state.counters["over_floor"] = pages > 0 ? listMs / (pages * RoundTripMs) : 0;
    state.counters["requests_per_item"] = market.tally.Requests() / items;
    state.counters["addresses_per_item"] = market.tally.Addresses() * iterations / items;
    state.counters["bytes_per_item"] = market.tally.Bytes() / items;
}

BENCHMARK(ShopListOnTheNetworkModel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == PlainFetchOption) {
        std::printf("%f\n", PlainFetch(argv[2], std::atoi(argv[3]), false));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
