// The per-item extraction of a download on a realistic item: what the download dialog and the
// data package writer run between loading the page and writing the row.

#include "BenchmarkItem.h"

#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "platform/MarketSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Puts the template and brand texts on disk, since the extraction is given a folder and not the
// texts. The folder and its content last as long as the object.
class BenchmarkFolder
{
public:
    explicit BenchmarkFolder(const BenchmarkItem& item)
    {
        // mkdtemp writes the chosen name over the six X in place, so it needs a modifiable buffer.
        // Folder() reads m_path, so the path must be set before the two writes.
        std::string pattern = (fs::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        Write(TemplateFiles::TemplatePath(Folder(), item.CategoryId), item.TemplateText);
        Write(TemplateFiles::BrandPath(Folder(), item.CategoryId), item.BrandText);
    }
    ~BenchmarkFolder()
    {
        // With an error_code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    std::string Folder() const { return m_path.string() + "/"; }

private:
    static void Write(const std::string& path, const std::string& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anyone reads it. Binary mode keeps the GBK bytes unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path m_path;
};

const BenchmarkItem& Item()
{
    // Made at the first call and then shared. CheckInputs calls it before the timed loop, so
    // making the item is not measured.
    static const BenchmarkItem item = BenchmarkItem::Make();
    return item;
}

const BenchmarkFolder& Folder()
{
    // Item() is complete before this object is, so it is also destroyed after it; the folder is
    // removed at program exit.
    static const BenchmarkFolder folder(Item());
    return folder;
}

struct ItemResults
{
    std::string Title, Price, PictureUrl;
    PropertyStrings Properties;
};

// Everything the download runs on one loaded page, in its order.
ItemResults ExtractItem(const std::string& page, PropertyState& state)
{
    const PublishSettings settings;
    const MarketSettings market;
    ItemRecord record;
    ItemResults results;
    // The page is copied on each call, so copying its roughly 300 KB is part of the measured time.
    record.PageText = page;
    record.AttributeBlock = CItemPageParser::CutMarketAttributeBlock(record.PageText);
    // Must run before BuildPropertyStrings, which is passed record.CategoryId; no other statement
    // here fills the fresh record's category.
    CItemPageParser::ExtractPriceAndCategory(record);
    results.Title = CItemPageParser::GetTitle(record, settings, market);
    results.Price = CItemPageParser::GetPrice(record);
    CItemPageParser::GetMainPictureName(record.PageText, results.PictureUrl, record.PictureName);
    results.Properties =
        CItemPageParser::BuildPropertyStrings(record.CategoryId, record, settings, state);
    return results;
}

void CheckInputs(benchmark::State& state, const std::string& page, bool withBlock)
{
    const bool hasBlock = !CItemPageParser::CutMarketAttributeBlock(page).empty();
    // Once an error is set, the caller's timed loop runs no iterations, so a page of the wrong
    // kind gives an error and no misleading time.
    if (hasBlock != withBlock)
        state.SkipWithError("the generated page does not have the attribute section it should");
    state.counters["page_kb"] = static_cast<double>(page.size()) / 1024;
    state.counters["template_kb"] = static_cast<double>(Item().TemplateText.size()) / 1024;
    state.counters["brands_kb"] = static_cast<double>(Item().BrandText.size()) / 1024;
}

// Items of the same category one after another: the template and brand files stay cached.
void BM_ExtractItem(benchmark::State& state)
{
    const bool withBlock = state.range(0) == 1;
    const std::string& page = withBlock ? Item().PageWithBlock : Item().PageWithoutBlock;
    CheckInputs(state, page, withBlock);
    // Lives outside the loop so that its caches carry over from one iteration to the next.
    PropertyState properties;
    properties.Caches.Folder = Folder().Folder();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractItem(page, properties));
    // One more extraction after the loop, outside the timing, only to report the size of
    // PropertyIds.
    const ItemResults results = ExtractItem(page, properties);
    state.counters["property_ids"] =
        static_cast<double>(results.Properties.Attributes.PropertyIds.size());
}

// Every item of another category: both files are read again.
void BM_ExtractItemNewCategory(benchmark::State& state)
{
    const bool withBlock = state.range(0) == 1;
    const std::string& page = withBlock ? Item().PageWithBlock : Item().PageWithoutBlock;
    CheckInputs(state, page, withBlock);
    for (auto _ : state) {
        // A new state in each iteration starts without cached files. The category id stays the
        // same; the fresh state stands in for a change of category.
        PropertyState properties;
        properties.Caches.Folder = Folder().Folder();
        benchmark::DoNotOptimize(ExtractItem(page, properties));
    }
}

// With and without an attribute section; medians over ten repetitions.
void WithAndWithoutBlock(benchmark::internal::Benchmark* benchmark)
{
    // Arg(1) and Arg(0) reach the benchmarks as state.range(0), so each one runs once per kind of
    // page.
    benchmark->ArgName("attribute_block")
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
}

// Registration runs before main, but the item is only generated when a benchmark body first asks
// for it.
BENCHMARK(BM_ExtractItem)->Apply(WithAndWithoutBlock);
BENCHMARK(BM_ExtractItemNewCategory)->Apply(WithAndWithoutBlock);

} // namespace

BENCHMARK_MAIN();
