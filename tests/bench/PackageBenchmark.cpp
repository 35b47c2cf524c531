// A package of 10,000 rows (50 files of 200): reading every row with its problems, opening the
// package view until its first rows are painted with their thumbnails, following one row a
// download adds; counting the titles a replacement changes, and replacing a word in every title
// as the command does and as the window does with the old files kept for taking the change back.

#include "extract/PublishSettings.h"
#include "package/CPackageViewDlg.h"
#include "package/PackageReview.h"
#include "package/PackageRowBuilder.h"
#include "package/PackageRowEdit.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <QApplication>
#include <QImage>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Files = 50;

// A working folder with a data package as a download of many demo items leaves it: a main
// picture of about 10 KB and two description pictures for every row.
class PackageOfManyRows
{
public:
    PackageOfManyRows()
    {
        std::string pattern = (fs::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        const std::string templateFile = (fs::path(KELVO_SOURCE_DIR) / "res/moban.csv").string();
        std::string picture;
        ByteFile::ReadAll(MakePicture().string(), picture);
        PublishSettings settings;
        fs::create_directories(m_path / "output");
        for (int file = 1; file <= Files; ++file) {
            const fs::path package = m_path / "output" / (std::to_string(file) + ".csv");
            fs::copy_file(templateFile, package);
            fs::create_directories(m_path / "output" / std::to_string(file));
            std::string rows;
            for (int row = 1; row <= PackageLayout::RowsPerPackage; ++row) {
                const std::string name = std::to_string(file) + "-" + std::to_string(row);
                ByteFile::WriteAll(
                    (m_path / "output" / std::to_string(file) / (name + ".tbi")).string(), picture);
                rows +=
                    CodePage::GbkToUtf16LeBytes(PackageRowBuilder::BuildRow(Item(name), settings));
            }
            ByteFile::Append(package.string(), rows, false);
        }
    }
    ~PackageOfManyRows()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

    // With the application's template beside it, so that every title is searched for the banned
    // words it brings.
    PackageLayout Layout() const
    {
        return PackageLayout(m_path.string(),
                             (fs::path(KELVO_SOURCE_DIR) / "res/moban.csv").string());
    }
    int Rows() const { return Files * PackageLayout::RowsPerPackage + m_added; }
    void AddRow() const
    {
        ++m_added;
        ByteFile::Append((m_path / "output" / (std::to_string(Files) + ".csv")).string(),
                         CodePage::GbkToUtf16LeBytes(
                             PackageRowBuilder::BuildRow(Item("added"), PublishSettings())),
                         false);
    }

private:
    fs::path MakePicture() const
    {
        QImage image(400, 400, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        const fs::path path = m_path / "picture.jpg";
        image.save(QString::fromStdString(path.string()), "JPG", 60);
        return path;
    }

    ItemRowValues Item(const std::string& name) const
    {
        const fs::path pictures = m_path / "image" / name;
        fs::create_directories(pictures);
        std::string description = "<p style='text-align:center;'>" + std::string(2000, 'x');
        for (const char* picture : {"1.jpg", "2.jpg"}) {
            ByteFile::WriteAll((pictures / picture).string(), "picture");
            description += "<img src='file:///" + (pictures / picture).string().substr(1) + "'>";
        }
        ItemRowValues item;
        item.Title = CodePage::Utf8ToGbk("加厚保暖/青禾/碎花连衣裙/") + name;
        item.CategoryId = "50010850";
        item.Price = "170.00";
        item.Description = description + "</p>";
        item.PictureName = name + ".jpg";
        item.PropertyIds = "1627207:28320;1627207:28321;20000:2147483647;";
        item.SkuString = "170.000000:200::1627207:28320;170.000000:200::1627207:28321;";
        item.InputPropertyIds = ",20000,13021751";
        return item;
    }

    fs::path m_path;
    mutable int m_added{0};
};

const PackageOfManyRows& Package()
{
    static const PackageOfManyRows package;
    return package;
}

void BM_ReadPackage(benchmark::State& state)
{
    for (auto _ : state) {
        PackageReview review(Package().Layout());
        review.Refresh(true);
        if (static_cast<int>(review.Entries().size()) != Package().Rows())
            state.SkipWithError("rows missing");
    }
    state.counters["rows"] = Package().Rows();
}
BENCHMARK(BM_ReadPackage)->Unit(benchmark::kMillisecond)->Iterations(5);

// From making the window to its first rows painted with their thumbnails.
void BM_OpenPackageView(benchmark::State& state)
{
    for (auto _ : state) {
        CPackageViewDlg dialog(Package().Layout());
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.grab());
        if (dialog.Table().model()->rowCount() != Package().Rows())
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_OpenPackageView)->Unit(benchmark::kMillisecond)->Iterations(5);

// The package read again after a download added a row: only the file that changed is read.
void BM_FollowAddedRow(benchmark::State& state)
{
    PackageReview review(Package().Layout());
    review.Refresh(true);
    for (auto _ : state) {
        state.PauseTiming();
        Package().AddRow();
        state.ResumeTiming();
        review.Refresh();
    }
}
BENCHMARK(BM_FollowAddedRow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlanReplace(benchmark::State& state)
{
    const PackageRowEdit edit(Package().Layout(), PackageRowEdit::UndoFiles::None);
    for (auto _ : state) {
        if (static_cast<int>(edit.PlanReplace("青禾", "本店", {}).Changes.size()) !=
            Package().Rows())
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
        if (result.Status != PackageRowEdit::Outcome::Changed ||
            static_cast<int>(result.Changes.size()) != Package().Rows())
            state.SkipWithError("titles not changed");
    }
    if (round % 2 == 1)
        edit.Replace(words[1], words[0], {});
    state.counters["rows"] = Package().Rows();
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Package();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
