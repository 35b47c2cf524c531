// A batch of 100 live items downloaded by kelvo-cli batch as a seller runs it, on the demo
// marketplace's network model, each model once where every answer waits 40 ms before its first
// byte, as a round trip of a seller's line does, and once without the wait. The models: the wait
// alone, with pictures of about 120 KB; the same on item pages of a real page's size (300 KB);
// and a seller's whole line as the README runs the demo (each connection paced to 1000 KB/s) on
// those pages; and the wait alone on a list where mall entries follow one another, as a seller who
// copies a mall shop has them. Items per minute of both; the requests, distinct addresses and body
// bytes of an item; and the round trips an item waits for one after another: the time the waits
// added, in units of one wait per item.

#include "MarketServer.h"
#include "ModelMarket.h"
#include "OwnUserSession.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

constexpr int MarketItems = 97;
constexpr int MallItems[] = {2001, 2002, 2003};
constexpr int RoundTripMs = 40;
constexpr int PictureKb = 120;
constexpr int RealPageKb = 300;
constexpr int SellerLineKbps = 1000;
// The list of mall runs: groups of three marketplace entries and the three mall items.
constexpr int MallRunGroups = 12;
constexpr int MarketItemsPerGroup = 3;

enum class ListShape
{
    MostlyMarket, // 97 marketplace items, then the 3 mall items
    MallRuns,
};

struct BatchFigures
{
    int Rows{0};
    long WallMs{0};
    long TransfersMs{0};
    bool Complete{false};
};

class WorkFolder
{
public:
    WorkFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        fs::copy(fs::path(KELVO_SOURCE_DIR) / "res/moban", m_path / "moban");
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

std::string MarketRecord(int id)
{
    return CodePage::Utf8ToGbk("宝贝") + std::to_string(id) +
           "*###item.taobao.com/item.htm?id=" + std::to_string(id) + "@#";
}

std::string MallRecords()
{
    std::string records;
    for (int id : MallItems)
        records += CodePage::Utf8ToGbk("天猫宝贝") + std::to_string(id) +
                   "*###detail.tmall.com/item.htm?id=" + std::to_string(id) + "@#";
    return records;
}

// The shop list file of the batch, of marketplace items and the 3 mall items of the catalogue.
void WriteList(const fs::path& file, ListShape shape)
{
    std::string records;
    if (shape == ListShape::MostlyMarket) {
        for (int id = 1; id <= MarketItems; ++id)
            records += MarketRecord(id);
        records += MallRecords();
    } else {
        for (int group = 0; group < MallRunGroups; ++group) {
            for (int item = 1; item <= MarketItemsPerGroup; ++item)
                records += MarketRecord(group * MarketItemsPerGroup + item);
            records += MallRecords();
        }
    }
    std::ofstream(file, std::ios::binary) << records;
}

// The summary line kelvo-cli prints on standard error at the end of a run.
BatchFigures RunBatch(const fs::path& folder, const std::string& proxy)
{
    const std::string command = "cd '" + folder.string() + "' && " + KELVO_BIN_DIR +
                                "/kelvo-cli --proxy " + proxy +
                                " batch historylist2.txt 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    BatchFigures figures;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        int failed = 0;
        if (std::sscanf(line,
                        "kelvo-cli: %d rows written, %d items not written; wall %ld ms, "
                        "transfers %ld ms",
                        &figures.Rows, &failed, &figures.WallMs, &figures.TransfersMs) == 4)
            figures.Complete = failed == 0;
    }
    const int status = ::pclose(pipe);
    figures.Complete = figures.Complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

BatchFigures RunBatchOn(ModelMarket& market, ListShape shape)
{
    WorkFolder folder;
    WriteList(folder.Path() / "historylist2.txt", shape);
    market.tally.Reset();
    return RunBatch(folder.Path(), market.Proxy());
}

// The model's arguments: each connection's pace in KB/s (0: unpaced), the item pages' size in KB
// (0: as the catalogue writes them) and the list (1: mall runs).
void ItemBatchOnTheNetworkModel(benchmark::State& state)
{
    const OwnUserSession session;
    const int rateKbps = static_cast<int>(state.range(0));
    const int pageKb = static_cast<int>(state.range(1));
    const ListShape shape = state.range(2) ? ListShape::MallRuns : ListShape::MostlyMarket;
    ModelMarket distant(LineModel{RoundTripMs, rateKbps, PictureKb, pageKb});
    ModelMarket near(LineModel{0, rateKbps, PictureKb, pageKb});
    if (!distant.Started() || !near.Started()) {
        state.SkipWithError("the demo marketplace did not start");
        return;
    }
    // The figures are sums over the iterations, so one slow moment of the machine weighs little.
    double rows = 0;
    double distantMs = 0;
    double nearMs = 0;
    for (auto _ : state) {
        const BatchFigures far = RunBatchOn(distant, shape);
        const BatchFigures close = RunBatchOn(near, shape);
        if (!far.Complete || !close.Complete) {
            state.SkipWithError("the batch did not write every row");
            break;
        }
        rows += far.Rows;
        distantMs += static_cast<double>(far.WallMs);
        nearMs += static_cast<double>(close.WallMs);
        state.SetIterationTime(static_cast<double>(far.WallMs) / 1000.0);
    }
    const auto perMinute = [&](double ms) { return ms > 0 ? rows * 60000.0 / ms : 0; };
    const double items = rows / static_cast<double>(state.iterations());
    state.counters["items"] = items;
    state.counters["items_per_minute_40ms"] = perMinute(distantMs);
    state.counters["items_per_minute_0ms"] = perMinute(nearMs);
    state.counters["requests_per_item"] = distant.tally.Requests() / items;
    state.counters["addresses_per_item"] = distant.tally.Addresses() / items;
    state.counters["kb_per_item"] = distant.tally.Bytes() / 1024.0 / items;
    state.counters["round_trips_per_item"] = (distantMs - nearMs) / (rows * RoundTripMs);
}

BENCHMARK(ItemBatchOnTheNetworkModel)
    ->ArgNames({"rate_kbps", "page_kb", "mall_runs"})
    ->Args({0, 0, 0})
    ->Args({0, RealPageKb, 0})
    ->Args({SellerLineKbps, RealPageKb, 0})
    ->Args({0, 0, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
