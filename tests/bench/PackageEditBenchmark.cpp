// Changing titles in place on a package of 10,000 rows (50 files of 200): counting the titles a
// replacement changes, and replacing a word in every title as the command does and as the window
// does with the old files kept for taking the change back.

#include "extract/PublishSettings.h"
#include "package/PackageRowBuilder.h"
#include "package/PackageRowEdit.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Files = 50;
constexpr int Rows = Files * PackageLayout::RowsPerPackage;

// A working folder whose rows are as long as those of copied items: a description of 2,000
// characters and two combinations each.
class PackageOfManyRows
{
public:
    PackageOfManyRows()
    {
        std::string pattern = (fs::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        const std::string templateFile = (fs::path(KELVO_SOURCE_DIR) / "res/moban.csv").string();
        fs::create_directories(m_path / "output");
        const PublishSettings settings;
        for (int file = 1; file <= Files; ++file) {
            const fs::path package = m_path / "output" / (std::to_string(file) + ".csv");
            fs::copy_file(templateFile, package);
            std::string rows;
            for (int row = 1; row <= PackageLayout::RowsPerPackage; ++row)
                rows += CodePage::GbkToUtf16LeBytes(PackageRowBuilder::BuildRow(
                    Item(std::to_string(file) + "-" + std::to_string(row)), settings));
            ByteFile::Append(package.string(), rows, false);
        }
    }
    ~PackageOfManyRows()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    PackageLayout Layout() const { return PackageLayout(m_path.string()); }

private:
    static ItemRowValues Item(const std::string& name)
    {
        ItemRowValues item;
        item.Title = CodePage::Utf8ToGbk("加厚保暖/青禾/碎花连衣裙/") + name;
        item.CategoryId = "50010850";
        item.Price = "170.00";
        item.Description = "<p style='text-align:center;'>" + std::string(2000, 'x') + "</p>";
        item.PictureName = name + ".jpg";
        item.PropertyIds = "1627207:28320;1627207:28321;20000:2147483647;";
        item.SkuString = "170.000000:200::1627207:28320;170.000000:200::1627207:28321;";
        return item;
    }

    fs::path m_path;
};

const PackageOfManyRows& Package()
{
    static const PackageOfManyRows package;
    return package;
}

void BM_PlanReplace(benchmark::State& state)
{
    const PackageRowEdit edit(Package().Layout(), PackageRowEdit::UndoFiles::None);
    for (auto _ : state) {
        if (edit.PlanReplace("青禾", "本店", {}).Changes.size() != Rows)
            state.SkipWithError("titles missing");
    }
}
BENCHMARK(BM_PlanReplace)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each round changes every title: the word goes and comes back.
void ReplaceEveryTitle(benchmark::State& state, PackageRowEdit::UndoFiles undo)
{
    PackageRowEdit edit(Package().Layout(), undo);
    const char* words[] = {"青禾", "本店"};
    int round = 0;
    for (auto _ : state) {
        const PackageRowEdit::Result result =
            edit.Replace(words[round % 2], words[(round + 1) % 2], {});
        ++round;
        if (result.Status != PackageRowEdit::Outcome::Changed || result.Changes.size() != Rows)
            state.SkipWithError("titles not changed");
    }
    if (round % 2 == 1)
        edit.Replace(words[1], words[0], {});
    state.counters["rows"] = Rows;
}

void BM_ReplaceInEveryTitle(benchmark::State& state)
{
    ReplaceEveryTitle(state, PackageRowEdit::UndoFiles::None);
}
BENCHMARK(BM_ReplaceInEveryTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplaceInEveryTitleKeepingUndo(benchmark::State& state)
{
    ReplaceEveryTitle(state, PackageRowEdit::UndoFiles::Keep);
}
BENCHMARK(BM_ReplaceInEveryTitleKeepingUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Package();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
