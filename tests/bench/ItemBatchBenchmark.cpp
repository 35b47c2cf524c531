// A batch of 100 live items on loopback, downloaded by kelvo-cli batch as a seller runs it: items
// per minute, and the batch's wall time next to the time its own transfers took (page fetches,
// page loads in the hidden browsers, picture downloads). What lies between the two is the flow's
// own work: reading documents, extraction, rows, and the hand-over from step to step.

#include "MarketServer.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

constexpr int MarketItems = 97;
constexpr int MallItems[] = {2001, 2002, 2003};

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

// The shop list file of the batch: 97 marketplace items and the 3 mall items of the catalogue.
void WriteList(const fs::path& file)
{
    std::string records;
    for (int id = 1; id <= MarketItems; ++id)
        records += CodePage::Utf8ToGbk("宝贝") + std::to_string(id) +
                   "*###item.taobao.com/item.htm?id=" + std::to_string(id) + "@#";
    for (int id : MallItems)
        records += CodePage::Utf8ToGbk("天猫宝贝") + std::to_string(id) +
                   "*###detail.tmall.com/item.htm?id=" + std::to_string(id) + "@#";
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

void ItemBatchOnLoopback(benchmark::State& state)
{
    MarketServer server{MarketServer::Options{}};
    const int port = server.Start(0);
    if (port <= 0) {
        state.SkipWithError("the demo marketplace did not start");
        return;
    }
    const std::string proxy = "127.0.0.1:" + std::to_string(port);
    BatchFigures figures;
    for (auto _ : state) {
        WorkFolder folder;
        WriteList(folder.Path() / "historylist2.txt");
        figures = RunBatch(folder.Path(), proxy);
        if (!figures.Complete) {
            state.SkipWithError("the batch did not write every row");
            break;
        }
        state.SetIterationTime(static_cast<double>(figures.WallMs) / 1000.0);
    }
    server.Stop();
    state.counters["rows"] = figures.Rows;
    state.counters["items_per_minute"] =
        figures.WallMs > 0 ? figures.Rows * 60000.0 / static_cast<double>(figures.WallMs) : 0;
    state.counters["wall_ms"] = static_cast<double>(figures.WallMs);
    state.counters["transfers_ms"] = static_cast<double>(figures.TransfersMs);
    state.counters["flow_over_transfers_pct"] =
        figures.TransfersMs > 0
            ? 100.0 * static_cast<double>(figures.WallMs - figures.TransfersMs) /
                  static_cast<double>(figures.TransfersMs)
            : 0;
}

BENCHMARK(ItemBatchOnLoopback)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
