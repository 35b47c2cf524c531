/*
 * Runs PackageWriter against a temporary working folder and checks what it leaves on disk: the
 * numbered packages under output, the two download logs, and the note of a row under way. StartRun
 * takes the folder, repairs what a killed run left, seeds the count from the logs and copies the
 * template to a missing package; a successful AppendItemRow then writes one row, logs its address
 * and raises the count. The count picks the package, 200 rows to each, so package, log and count
 * have to move together. The failure and restart tests break that chain at different points and
 * check that its parts agree again. EndRun, or the end of the writer's life, gives the folder
 * back.
 */
#include "FullDisk.h"
#include "PackageTestFiles.h"
#include "TempFolder.h"

#include "batch/DownloadLog.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "package/PackageLayout.h"
#include "package/PackageLines.h"
#include "package/PackageRowAppender.h"
#include "package/PackageRowBuilder.h"
#include "package/PackageWriter.h"
#include "package/RowJournal.h"
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

using namespace PackageTestFiles;
namespace fs = std::filesystem;

namespace {

namespace Column = PackageRowBuilder::Column;

// Eight bytes: the byte order mark, then v, CR and LF in UTF-16LE, with the length given because
// the literal holds NULs. LastRowOf strips this many bytes, so a test that calls it needs a
// package made from this template.
const std::string TemplateBytes("\xff\xfev\0\r\0\n\0", 8);

// Each entry ends in ";" as in the log itself, so Entries(199) makes a run start with a count of
// 199.
std::string Entries(int count)
{
    std::string log;
    for (int i = 0; i < count; ++i)
        log += "http://archive.test/item" + std::to_string(i) + ";";
    return log;
}

class PackageWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A title and a price are enough for a row to be saved; tests that look at other fields
        // set them on the record themselves.
        properties.Caches.Folder = (folder / "moban/").string();
        record.TitleOverride = Gbk("宝贝");
        record.Price = "9.90";
    }

    PackageLayout Layout(const std::string& defaultTemplate = {}) const
    {
        return PackageLayout(folder.Path().string(), defaultTemplate);
    }
    // Call it before StartRun, which already copies the template to the first package.
    void PutTemplate() const { WriteBytes(folder / "moban.csv", TemplateBytes); }
    // The writer works on the fixture's own record through this: a live row empties
    // record.CategoryId, and a test reads that back.
    ItemRowSources Sources() { return ItemRowSources{record, settings, market, properties}; }
    std::string Package(const std::string& name) const
    {
        return FileBytes(folder / "output" / name);
    }
    void StorePicture(const std::string& packageNumber, const std::string& tbiName) const
    {
        // A picture is named in the row if its .tbi file stands in the folder numbered like the
        // package, so output/1 belongs to 1.csv.
        fs::create_directories(folder / "output" / packageNumber);
        WriteBytes(folder / "output" / packageNumber / tbiName, "picture");
    }
    // The GBK row most recently written to the package, read back from its UTF-16LE bytes.
    std::string LastRowOf(const std::string& name) const
    {
        const std::string text = FromUtf16Le(Package(name).substr(TemplateBytes.size()));
        // The search starts before the LF that ends the text, since from the last byte it would
        // find that one and leave nothing. For a, LF, b, LF it starts at index 2, finds the LF at
        // 1 and returns b with its LF. With a single row there is no earlier LF, and the whole
        // text is the row.
        const std::size_t previousEnd = text.rfind('\n', text.size() - 2);
        return previousEnd == std::string::npos ? text : text.substr(previousEnd + 1);
    }

    // GoogleTest builds a new fixture object for each test, so folder, logs and record start
    // afresh. Within one test the appends share the record, including what an earlier append
    // changed in it.
    TempFolder folder;
    ItemRecord record;
    PublishSettings settings;
    MarketSettings market;
    PropertyState properties;
};

} // namespace

TEST_F(PackageWriterTest, HistoryItemRowMatchesGoldenBytesAndIsLogged)
{
    PutTemplate();
    PackageWriter writer(PackageWriter::ArchivedItems, Layout());
    ASSERT_EQ(1, writer.StartRun());
    record.TitleOverride = Gbk("历史宝贝");
    record.Price = "59.50";
    record.Location = Gbk("广东省深圳市");
    record.CategoryId = "1512";
    record.PictureName = "T2y.jpg";
    record.DescriptionHtml = "<p>not for archived rows</p>";
    record.AttributeBlock = "20000:123";
    // T2y.jpg is stored under its stem with .tbi. With the file in place, the status text below
    // carries no remark about the picture.
    StorePicture("1", "T2y.tbi");

    const AppendItemResult result =
        writer.AppendItemRow(Sources(), record.CategoryId, "http://archive.test/a?id=7");

    EXPECT_EQ(1, result.RowSaved);
    EXPECT_EQ(result.NewEntryState, EntryState::Downloaded);
    EXPECT_EQ(Gbk("下载成功并保存到output/1.csv数据包"), result.StatusText);
    EXPECT_TRUE(SameBytes(TemplateBytes + Fixture("history-item-row.utf16"), Package("1.csv")));
    // An archived row leaves the category in the record, while a live row empties it. The logs
    // differ as well: this run does not even create history2.txt, whereas a live run creates
    // history.txt.
    EXPECT_EQ("1512", record.CategoryId);
    EXPECT_EQ("http://archive.test/a?id=7;", FileBytes(folder / "history.txt"));
    EXPECT_FALSE(fs::exists(folder / "history2.txt"));
    EXPECT_EQ(1, writer.DownloadedCount());
}

TEST_F(PackageWriterTest, LiveItemUsesItsOwnPriceRuleAndUsesUpTheCategory)
{
    PutTemplate();
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    writer.StartRun();
    record.CategoryId = "50010850";
    record.Price = "128";
    record.DescriptionHtml = "<p>\"x\"</p>\r\n";

    const AppendItemResult result =
        writer.AppendItemRow(Sources(), record.CategoryId, "http://item.test/item.htm?id=1");

    ASSERT_EQ(1, result.RowSaved);
    const auto fields = Fields(LastRowOf("1.csv"));
    ASSERT_EQ(42u, fields.size());
    EXPECT_EQ(Gbk("宝贝"), fields[Column::Title]);
    EXPECT_EQ("50010850", fields[Column::Category]);
    EXPECT_EQ("128.000000", fields[Column::Price]);
    // The line end is dropped and the inner double quotes become single ones, because double
    // quotes enclose the column itself.
    EXPECT_EQ("\"<p>'x'</p>\"", fields[Column::Description]);
    EXPECT_EQ("", record.CategoryId);
    EXPECT_EQ("http://item.test/item.htm?id=1;", FileBytes(folder / "history2.txt"));
    EXPECT_EQ("", FileBytes(folder / "history.txt")); // created empty by the count
}

// A status text names a folder of the package relative to the working folder, however the working
// folder was given.
TEST_F(PackageWriterTest, FoldersAreNamedRelativeToTheWorkingFolder)
{
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. The time
    // fields stay zero through the braces, which gives the six zeros at the end of 20261217000000.
    std::tm arrival{};
    arrival.tm_year = 126;
    arrival.tm_mon = 11;
    arrival.tm_mday = 17;
    for (const std::string& base : {std::string("."), folder.Path().string(),
                                    folder.Path().string() + "/", std::string("a/..")}) {
        // The bases name a folder in different forms, two of them with a trailing slash or an
        // "a/.." to resolve, and the shown name must come out the same for each.
        const PackageLayout layout(base);
        EXPECT_EQ(layout.ShownName(layout.DescriptionPictureFolder(arrival)),
                  "image/20261217000000")
            << base;
        EXPECT_EQ(layout.ShownName(layout.PathOf("output/1.csv")), "output/1.csv") << base;
    }
}

TEST_F(PackageWriterTest, PackageNameFollowsTheCount)
{
    // The count is of rows already downloaded and the name is for the row to come, so it is count
    // / 200 + 1 in whole numbers. 199 gives 0 + 1, and the 200th row still goes to 1.csv; 200
    // gives 1 + 1.
    EXPECT_EQ("1.csv", PackageLayout::MakePackageName(0));
    EXPECT_EQ("1.csv", PackageLayout::MakePackageName(199));
    EXPECT_EQ("2.csv", PackageLayout::MakePackageName(200));
    EXPECT_EQ("2.csv", PackageLayout::MakePackageName(399));
    EXPECT_EQ("3.csv", PackageLayout::MakePackageName(400));
}

TEST_F(PackageWriterTest, CountRollsOverFrom199To200WithTemplateCopy)
{
    PutTemplate();
    // The entries stand in the archived log although the run is a live one, as both logs are
    // counted. 1.csv itself holds no rows yet, so it is the count that moves the package on here.
    WriteBytes(folder / "history.txt", Entries(199));
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    ASSERT_EQ(1, writer.StartRun());
    EXPECT_EQ(199, writer.DownloadedCount());
    EXPECT_FALSE(fs::exists(folder / "output" / "2.csv"));

    const AppendItemResult first = writer.AppendItemRow(Sources(), "", "http://item.test/1");

    // The text names the package that took the row. By now the count is 200, and the writer has
    // already copied the template to 2.csv and switched to it.
    EXPECT_EQ(Gbk("下载成功并保存到output/1.csv数据包"), first.StatusText);
    EXPECT_EQ(200, writer.DownloadedCount());
    EXPECT_EQ("2.csv", writer.PackageName());
    EXPECT_EQ(TemplateBytes, Package("2.csv"));
    EXPECT_GT(Package("1.csv").size(), TemplateBytes.size());

    const AppendItemResult second = writer.AppendItemRow(Sources(), "", "http://item.test/2");

    EXPECT_EQ(Gbk("下载成功并保存到output/2.csv数据包"), second.StatusText);
    EXPECT_GT(Package("2.csv").size(), TemplateBytes.size());
}

// Rows as the writer ends them (TAB LF), in UTF-16LE, after the template's lines.
std::string PackageOfRows(int rows)
{
    std::string package = TemplateBytes;
    // Each row is x, TAB and LF, six bytes. The template's own line ends in CR LF without a TAB,
    // and the row counts expected below leave it out.
    for (int i = 0; i < rows; ++i)
        package += std::string("x\0\t\0\n\0", 6);
    return package;
}

// Both logs seed the count, and a package never takes a row beyond its 200th, whatever the count
// says: packages written before the live log counted, or whose log lost entries, stay as they are.
TEST_F(PackageWriterTest, BothLogsSeedTheCountAndAFullPackagePassesTheRowOn)
{
    struct Case
    {
        const char* name;
        int archived;              // entries of "history.txt"
        int live;                  // entries of "history2.txt"
        std::vector<int> packages; // rows that 1.csv, 2.csv … hold already
        const char* receiving;     // the package that gets the next row
    };
    // The count gives the first candidate and full packages push the row further. 150 + 60 entries
    // make 210, so 210 / 200 + 1 gives 2.csv, which holds 10 rows and has room. With 0 entries the
    // candidate is 1.csv, but its 200 rows send the row to 2.csv. With 9 entries both 1.csv (241)
    // and 2.csv (200) are passed over. With 199 entries and 199 rows, 1.csv takes its 200th.
    const Case cases[] = {
        {"archived entries alone", 5, 0, {5}, "1.csv"},
        {"live entries count too", 150, 60, {200, 10}, "2.csv"},
        {"a full package passes the row on", 0, 0, {200}, "2.csv"},
        {"over full as an earlier run left it", 0, 9, {241, 200}, "3.csv"},
        {"a package with room keeps its rows coming", 0, 199, {199}, "1.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, because StartRun keeps existing packages and logs and
        // the cases would otherwise add up.
        TempFolder caseFolder;
        const PackageLayout layout(caseFolder.Path().string());
        WriteBytes(caseFolder / "moban.csv", TemplateBytes);
        WriteBytes(caseFolder / "history.txt", Entries(c.archived));
        WriteBytes(caseFolder / "history2.txt", Entries(c.live));
        fs::create_directories(caseFolder / "output");
        for (std::size_t i = 0; i < c.packages.size(); ++i)
            WriteBytes(caseFolder / "output" / (std::to_string(i + 1) + ".csv"),
                       PackageOfRows(c.packages[i]));
        PackageWriter writer(PackageWriter::LiveItems, layout);
        ASSERT_EQ(1, writer.StartRun());
        EXPECT_EQ(c.archived + c.live, writer.DownloadedCount());

        const AppendItemResult result = writer.AppendItemRow(Sources(), "", "http://item.test/n");

        EXPECT_EQ(Gbk("下载成功并保存到output/") + c.receiving + Gbk("数据包"), result.StatusText);
        // Looks at the packages that were there before: the receiving one gains a row and the
        // others keep theirs, even one with 241. A package made by this append, such as 2.csv in
        // the third case, is checked through the status text.
        for (std::size_t i = 0; i < c.packages.size(); ++i) {
            const std::string name = std::to_string(i + 1) + ".csv";
            const int rows = PackageLines::CountRows((caseFolder / "output" / name).string());
            EXPECT_EQ(c.packages[i] + (name == c.receiving ? 1 : 0), rows) << name;
        }
    }
}

// A restart seeds from what the runs before it logged, the item download's rows included, so a
// package fills up to 200 rows across runs and the next one follows.
TEST_F(PackageWriterTest, RowsOfEarlierRunsAdvanceThePackageAfterARestart)
{
    PutTemplate();
    for (int run = 0; run < 3; ++run) {
        // Declared inside the loop so that the writer's end releases the folder; otherwise the
        // next StartRun would report it busy.
        PackageWriter writer(PackageWriter::LiveItems, Layout());
        ASSERT_EQ(1, writer.StartRun());
        for (int row = 0; row < 90; ++row)
            ASSERT_EQ(1, writer
                             .AppendItemRow(Sources(), "",
                                            "http://item.test/" + std::to_string(run * 90 + row))
                             .RowSaved);
    }
    // Three runs of 90 rows make 270. The third run starts at a count of 180, puts 20 rows into
    // 1.csv and the other 70 into 2.csv.
    EXPECT_EQ(200, PackageLines::CountRows((folder / "output" / "1.csv").string()));
    EXPECT_EQ(70, PackageLines::CountRows((folder / "output" / "2.csv").string()));
}

// What a run that was killed left of the pictures it was fetching goes when the next run takes
// the folder; the pictures stored before stay.
TEST_F(PackageWriterTest, StartRunRemovesPicturesAKilledRunWasFetching)
{
    PutTemplate();
    fs::create_directories(folder / "output" / "1");
    for (const char* name : {"T1.tbi", "T2.jpg", ".incoming-7", "T3.jpg.part"})
        WriteBytes(folder / "output" / "1" / name, "picture");

    PackageWriter writer(PackageWriter::LiveItems, Layout());
    ASSERT_EQ(writer.StartRun(), 1);

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder / "output" / "1"))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"T1.tbi", "T2.jpg"}));
}

TEST_F(PackageWriterTest, StartRunNeverOverwritesAnExistingPackage)
{
    PutTemplate();
    fs::create_directories(folder / "output");
    // These bytes hold no line end at all, and the start must still leave them alone: neither the
    // template copy nor the cutting back of a torn tail may touch them.
    WriteBytes(folder / "output" / "1.csv", "earlier rows");
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    EXPECT_EQ(1, writer.StartRun());
    EXPECT_EQ("earlier rows", Package("1.csv"));
    EXPECT_TRUE(fs::is_directory(folder / "moban"));
    EXPECT_TRUE(fs::is_directory(folder / "image"));
}

TEST_F(PackageWriterTest, ApplicationTemplateServesWhenTheWorkingFolderHasNone)
{
    TempFolder application;
    WriteBytes(application / "moban.csv", "default template");
    // The working folder gets no moban.csv here, so the path handed to Layout is the one that gets
    // copied.
    PackageWriter writer(PackageWriter::LiveItems, Layout((application / "moban.csv").string()));
    EXPECT_EQ(1, writer.StartRun());
    EXPECT_EQ("default template", Package("1.csv"));
}

struct CategoryCase
{
    PackageWriter::Variant variant;
    const char* category;
    int saved;
};

// Takes WithParamInterface and not TestWithParam, because PackageWriterTest already derives from
// testing::Test and a second copy of that base would make the class ambiguous.
class CategoryFilterTest : public PackageWriterTest,
                           public testing::WithParamInterface<CategoryCase>
{
};

TEST_P(CategoryFilterTest, TwoLiveCategoriesLeaveNoTrace)
{
    const CategoryCase& c = GetParam();
    PutTemplate();
    PackageWriter writer(c.variant, Layout());
    writer.StartRun();
    record.CategoryId = c.category;

    const AppendItemResult result =
        writer.AppendItemRow(Sources(), c.category, "http://item.test/x");

    EXPECT_EQ(c.saved, result.RowSaved);
    // In these cases a row is either saved or excluded, so the two results add up to 1.
    EXPECT_EQ(1 - c.saved, result.CategoryExcluded);
    EXPECT_EQ(c.saved, writer.DownloadedCount());
    EXPECT_EQ(c.saved == 1, Package("1.csv").size() > TemplateBytes.size());
    const std::string log = c.variant == PackageWriter::LiveItems ? "history2.txt" : "history.txt";
    // The file's presence alone would not tell, since a start can create a log that is still
    // empty, as a live run does with history.txt.
    EXPECT_EQ(c.saved == 1, fs::exists(folder / log) && !FileBytes(folder / log).empty());
    if (!c.saved) {
        EXPECT_FALSE(result.NewEntryState.has_value());
        EXPECT_EQ("", result.StatusText);
    }
}

// The last case shows that the two categories are refused for live items alone, and the one before
// it that a missing category is no reason to refuse.
INSTANTIATE_TEST_SUITE_P(Categories, CategoryFilterTest,
                         testing::Values(CategoryCase{PackageWriter::LiveItems, "111404", 0},
                                         CategoryCase{PackageWriter::LiveItems, "111405", 0},
                                         CategoryCase{PackageWriter::LiveItems, "", 1},
                                         CategoryCase{PackageWriter::ArchivedItems, "111404", 1}));

struct FailureCase
{
    const char* name;
    std::function<void(const TempFolder&)> prepare;
    // Limit of the buffer in which the row is converted. SIZE_MAX leaves it open; 16 is too small
    // for the row and makes the append report a lack of memory.
    std::size_t bufferLimit;
    const char* status;
};

class RowNotSavedTest : public PackageWriterTest, public testing::WithParamInterface<FailureCase>
{
};

// A row that is not on disk must not look saved: no log entry, no count, no batch mark.
TEST_P(RowNotSavedTest, NothingAdvancesAndTheStatusSaysWhy)
{
    const FailureCase& c = GetParam();
    // The obstacle has to stand before the run starts, because StartRun already tries to make the
    // package. Its result is not checked: the append that follows must report the failure by
    // itself.
    c.prepare(folder);
    PackageWriter writer(PackageWriter::LiveItems, Layout(),
                         PackageRowAppender(WideBuffer(c.bufferLimit)));
    writer.StartRun();

    const AppendItemResult result = writer.AppendItemRow(Sources(), "", "http://item.test/lost");

    // Both numbers are 0, which tells a failure apart from a refused category; the status text
    // gives the reason.
    EXPECT_EQ(0, result.RowSaved);
    EXPECT_EQ(0, result.CategoryExcluded);
    EXPECT_FALSE(result.NewEntryState.has_value());
    EXPECT_EQ(Gbk(c.status), result.StatusText);
    EXPECT_EQ(0, writer.DownloadedCount());
    EXPECT_EQ(std::string::npos, FileBytes(folder / "history2.txt").find("lost"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RowNotSavedTest,
    testing::Values(FailureCase{"NoTemplate", [](const TempFolder&) {}, SIZE_MAX,
                                "下载失败,找不到moban.csv,无法建立output/1.csv数据包"},
                    FailureCase{"PackageNotWritable",
                                [](const TempFolder& f) {
                                    // With the template in place, this case differs from
                                    // NoTemplate just in what stands where the package should be,
                                    // and the status has to name the package.
                                    WriteBytes(f / "moban.csv", TemplateBytes);
                                    // A folder where the package should be: no process can write it
                                    // as a file.
                                    fs::create_directories(f / "output" / "1.csv");
                                },
                                SIZE_MAX, "下载失败,无法写入output/1.csv数据包"},
                    // The template is there: the package cannot be made here.
                    FailureCase{"PackageCannotBeMade",
                                [](const TempFolder& f) {
                                    WriteBytes(f / "moban.csv", TemplateBytes);
                                    // A plain file takes the name of the output folder, so no
                                    // folder can be made there and 1.csv has nowhere to go.
                                    WriteBytes(f / "output", "");
                                },
                                SIZE_MAX, "下载失败,无法写入output/1.csv数据包"},
                    FailureCase{
                        "NoConversionBuffer",
                        [](const TempFolder& f) { WriteBytes(f / "moban.csv", TemplateBytes); }, 16,
                        "下载失败,内存不足,无法写入output/1.csv数据包"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(PackageWriterTest, PictureThatWasNotStoredIsNotNamedInTheRow)
{
    PutTemplate();
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    writer.StartRun();
    record.PictureName = "T9.jpg";

    const AppendItemResult result = writer.AppendItemRow(Sources(), "", "http://item.test/9");

    // A missing picture does not cost the row. It is saved with an empty name before the fixed
    // tail, and the status text gets a remark.
    EXPECT_EQ(1, result.RowSaved);
    EXPECT_EQ(Gbk("下载成功并保存到output/1.csv数据包,宝贝图片下载失败"), result.StatusText);
    EXPECT_EQ("\":0:0:;\"", Fields(LastRowOf("1.csv"))[Column::Picture]);
}

TEST_F(PackageWriterTest, StoredPictureIsNamedByItsSafeStem)
{
    PutTemplate();
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    writer.StartRun();
    // The slash becomes "_", giving ".._x.jpeg", and the stem is that name without its last four
    // characters. An extension of four letters therefore leaves its dot behind: ".._x.", stored as
    // ".._x..tbi". Without the replacement the name would lead out of the package's folder.
    record.PictureName = "../x.jpeg";
    StorePicture("1", ".._x..tbi");

    const AppendItemResult result = writer.AppendItemRow(Sources(), "", "http://item.test/p");

    EXPECT_EQ(Gbk("下载成功并保存到output/1.csv数据包"), result.StatusText);
    EXPECT_EQ("\".._x.:0:0:;\"", Fields(LastRowOf("1.csv"))[Column::Picture]);
}

// A row stays only together with its log entry: the next run would write the item again.
TEST_F(PackageWriterTest, RowWhoseLogEntryCannotBeWrittenIsTakenBack)
{
    PutTemplate();
    // A folder under the log's name keeps the log from being opened as a file, so the row can be
    // written but its entry cannot.
    fs::create_directories(folder / "history2.txt");
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    writer.StartRun();
    const std::string before = FileBytes(folder / "output/1.csv");

    const AppendItemResult result = writer.AppendItemRow(Sources(), "", "http://item.test/l");

    EXPECT_EQ(0, result.RowSaved);
    EXPECT_EQ(1, result.WriteFailed);
    EXPECT_EQ(Gbk("下载失败,无法写入history2.txt"), result.StatusText);
    EXPECT_EQ(0, writer.DownloadedCount());
    EXPECT_EQ(before, FileBytes(folder / "output/1.csv"));
    // The note of the row must go together with the row; left behind, it would make the next start
    // examine a row that is already settled.
    EXPECT_FALSE(fs::exists(folder / "output/.pending-row"));

    // The same writer goes on without another StartRun: the failed append left its count and
    // package as they were, so the repeated address gives one row and one entry.
    fs::remove(folder / "history2.txt");
    EXPECT_EQ(1, writer.AppendItemRow(Sources(), "", "http://item.test/l").RowSaved);
    EXPECT_EQ(1, writer.DownloadedCount());
    EXPECT_EQ("http://item.test/l;", FileBytes(folder / "history2.txt"));
}

// The disk fills after the row: its log entry cannot follow, and the row goes again.
TEST_F(PackageWriterTest, DiskThatFillsAfterTheRowLeavesThePackageAsItWas)
{
    PutTemplate();
    WriteBytes(folder / "history2.txt", Entries(150));
    PackageWriter writer(PackageWriter::LiveItems, Layout());
    writer.StartRun();
    const std::string package = FileBytes(folder / "output/1.csv");
    AppendItemResult result;
    {
        // The limit is the log's present size, 4090 bytes for 150 entries, so the log cannot grow
        // while the much shorter package still takes the row. The block ends the full disk before
        // the files are read and compared.
        FullDisk disk(fs::file_size(folder / "history2.txt"));
        result = writer.AppendItemRow(Sources(), "", "http://item.test/full");
    }
    EXPECT_EQ(0, result.RowSaved);
    EXPECT_EQ(Gbk("下载失败,无法写入history2.txt"), result.StatusText);
    EXPECT_EQ(150, writer.DownloadedCount());
    EXPECT_EQ(package, FileBytes(folder / "output/1.csv"));
    EXPECT_EQ(Entries(150), FileBytes(folder / "history2.txt"));
}

TEST(DownloadLogTest, CountsSeparatorsAfterTheFirstByteAndCreatesAMissingLog)
{
    TempFolder folder;
    const DownloadLog log((folder / "history.txt").string());
    EXPECT_EQ(0, log.CountDownloadHistory());
    EXPECT_TRUE(fs::exists(folder / "history.txt"));

    // A separator in the first byte has no entry before it, so ";" gives 0 and ";a;b;" gives 2.
    // Text behind the last separator is not an entry yet, so "a;b;c" gives 2 as well.
    const struct
    {
        const char* text;
        int count;
    } cases[] = {{"", 0}, {";", 0}, {";;", 1}, {"a;", 1}, {";a;b;", 2}, {"a;b;c", 2}};
    for (const auto& c : cases) {
        WriteBytes(folder / "history.txt", c.text);
        EXPECT_EQ(c.count, log.CountDownloadHistory()) << c.text;
    }
}

// An address holding ";" is one entry still: it names no other item, and counts once.
TEST(DownloadLogTest, AppendsOneEntryPerAddressWithoutLineBreaks)
{
    TempFolder folder;
    const DownloadLog log((folder / "history2.txt").string());
    EXPECT_EQ(1, log.LogDownloadedAddress("a"));
    // Each ";" inside the address is written as %3B, so the single plain ";" at the end closes the
    // entry. Written as they are, the two in this address would raise the count by two more.
    EXPECT_EQ(1, log.LogDownloadedAddress("http://item.taobao.com/item.htm?id=1;http:##x;"));
    EXPECT_EQ("a;http://item.taobao.com/item.htm?id=1%3Bhttp:##x%3B;",
              FileBytes(folder / "history2.txt"));
    EXPECT_EQ(2, log.CountEntries());
}

TEST(PackageLayoutTest, EnsureDirectoryCreatesOneLevelOnly)
{
    TempFolder folder;
    EXPECT_TRUE(PackageLayout::EnsureDirectory((folder / "a").string()));
    // A folder that already exists counts as success, so the call can be repeated. A missing
    // parent or a file of that name gives false.
    EXPECT_TRUE(PackageLayout::EnsureDirectory((folder / "a").string()));
    EXPECT_FALSE(PackageLayout::EnsureDirectory((folder / "b" / "c").string()));
    WriteBytes(folder / "file", "x");
    EXPECT_FALSE(PackageLayout::EnsureDirectory((folder / "file").string()));
}

namespace {

// What a run that was killed while writing left at the end of the package: the first cut bytes
// of a row (cut < 0: all but -cut bytes of it).
struct TornTailCase
{
    const char* name;
    int rowsBefore;
    // With -2 the row loses the two bytes of its LF and keeps its TAB; 0 leaves nothing of the
    // row, which is the case without a torn tail.
    int cut;
};

class TornTailTest : public PackageWriterTest, public testing::WithParamInterface<TornTailCase>
{
};

} // namespace

// The next row must not run into the remains of the last one: the tail is cut back to the last
// whole row (or the template's last line) before anything is appended.
TEST_P(TornTailTest, IsCutBackToTheLastWholeRowBeforeTheNextRow)
{
    const TornTailCase& c = GetParam();
    PutTemplate();
    PackageWriter first(PackageWriter::LiveItems, Layout());
    first.StartRun();
    for (int i = 0; i < c.rowsBefore; ++i)
        first.AppendItemRow(Sources(), "", "http://item.test/" + std::to_string(i));
    const std::string whole = Package("1.csv");
    // Written in full first, so that the row's exact bytes are known; the file is then put back
    // with just the first part of them.
    first.AppendItemRow(Sources(), "", "http://item.test/torn");
    const std::string row = Package("1.csv").substr(whole.size());
    // The negative cut is converted to unsigned and the sum wraps round to the value wanted: 100
    // bytes and -2 give 98.
    const std::size_t kept = c.cut < 0 ? row.size() + c.cut : static_cast<std::size_t>(c.cut);
    WriteBytes(folder / "output" / "1.csv", whole + row.substr(0, kept));
    first.EndRun(); // the killed process holds the folder no longer

    PackageWriter next(PackageWriter::LiveItems, Layout());
    next.StartRun();

    // Compared before the next append, because the cut belongs to StartRun and must not wait for a
    // row.
    EXPECT_TRUE(SameBytes(whole, Package("1.csv")));
    ASSERT_EQ(1, next.AppendItemRow(Sources(), "", "http://item.test/next").RowSaved);
    // Both rows come from the same record, and the address goes to the log and not into the row,
    // so the new row equals the torn one byte for byte.
    EXPECT_TRUE(SameBytes(whole + row, Package("1.csv")));
}

// Odd cuts such as 1, -1 and 31 end in the middle of a two-byte unit, so the search for the last
// line end cannot rely on an even file size. FirstRowCutShort has no whole row before it and falls
// back to the template's line.
INSTANTIATE_TEST_SUITE_P(Tails, TornTailTest,
                         testing::Values(TornTailCase{"HalfACodeUnit", 2, 1},
                                         TornTailCase{"RowWithoutItsLineEnd", 2, -2},
                                         TornTailCase{"LineEndCutInHalf", 1, -1},
                                         TornTailCase{"FirstRowCutShort", 0, 31},
                                         TornTailCase{"NothingTorn", 1, 0}),
                         [](const testing::TestParamInfo<TornTailCase>& info) {
                             return info.param.name;
                         });

TEST_F(PackageWriterTest, LogEntryCutShortIsTakenBackSoTheNextEntryStandsAlone)
{
    PutTemplate();
    for (const auto& [log, cutShort, whole] :
         {std::tuple<const char*, const char*, const char*>{"history2.txt", "a;b;http://c", "a;b;"},
          {"history.txt", "http://c", ""},
          {"history2.txt", "a;", "a;"}}) {
        WriteBytes(folder / log, cutShort);

        PackageWriter(PackageWriter::LiveItems, Layout()).StartRun();

        EXPECT_EQ(whole, FileBytes(folder / log)) << log << " " << cutShort;
    }
}

// A run killed after a row reached the package but before its address reached the log: the item
// is downloaded again by the next run, so the row must go, or the package would hold it twice.
// Killed after the log entry, the row stays. An item downloaded again whose address already ends
// the log is told apart too.
TEST_F(PackageWriterTest, RowWhoseLogEntryNeverCameIsTakenOutAtTheNextStart)
{
    PutTemplate();
    for (const auto& [second, logged] : {std::pair<const char*, bool>{"http://item.test/b", false},
                                         {"http://item.test/b", true},
                                         {"http://item.test/a", false}}) {
        SCOPED_TRACE(std::string(second) + (logged ? " logged" : " not logged"));
        PackageWriter first(PackageWriter::LiveItems, Layout());
        first.StartRun();
        first.AppendItemRow(Sources(), "", "http://item.test/a");
        const std::string before = Package("1.csv");
        // The log's size before the second row is what the note keeps. With the first address
        // logged it is 19 bytes; a log grown to 38 shows that the second entry came, while one
        // still at 19 shows that it did not. The last address alone could not tell when the same
        // item comes twice.
        const std::string log = FileBytes(folder / "history2.txt");
        first.AppendItemRow(Sources(), "", second);
        const std::string after = Package("1.csv");
        // The state the kill left: the note of the row, the row, and the log with or without it.
        RowJournal((folder / "output/.pending-row").string())
            .Begin({"1.csv", static_cast<std::int64_t>(before.size()), "history2.txt",
                    static_cast<std::int64_t>(log.size())});
        // Putting the earlier bytes back removes the second entry, as if the run had ended between
        // row and log.
        if (!logged)
            WriteBytes(folder / "history2.txt", log);
        first.EndRun(); // the killed process holds the folder no longer

        PackageWriter(PackageWriter::LiveItems, Layout()).StartRun();

        EXPECT_TRUE(SameBytes(logged ? after : before, Package("1.csv")));
        EXPECT_FALSE(fs::exists(folder / "output/.pending-row"));
        // Package and log are removed so that the next case starts with a new copy of the template
        // and a count of 0.
        fs::remove(folder / "output/1.csv");
        fs::remove(folder / "history2.txt");
    }
}

// A second writer of the folder, in this process or another, touches nothing while a run holds
// the package: not even a row that looks cut short, which is the first run's row under way.
TEST_F(PackageWriterTest, SecondWriterOfAFolderTouchesNothingWhileARunHoldsIt)
{
    PutTemplate();
    PackageWriter first(PackageWriter::LiveItems, Layout());
    ASSERT_EQ(1, first.StartRun());
    first.AppendItemRow(Sources(), "", "http://item.test/a");
    const std::string before = Package("1.csv");
    RowJournal((folder / "output/.pending-row").string())
        .Begin({"1.csv", static_cast<std::int64_t>(before.size()), "history2.txt", 0});
    // Adds one code unit without a line end. Together with the note above, this is what a start
    // would take for the remains of a killed run if the folder were free.
    WriteBytes(folder / "output/1.csv", before + std::string("\x31\x00", 2));
    const std::string underWay = Package("1.csv");

    for (const PackageWriter::Variant variant :
         {PackageWriter::LiveItems, PackageWriter::ArchivedItems}) {
        PackageWriter second(variant, Layout());
        // The folder has to be claimed before any repair; in the other order the second writer
        // would cut off the first one's row and then find the folder busy.
        EXPECT_EQ(PackageWriter::FolderBusy, second.StartRun());
        EXPECT_TRUE(SameBytes(underWay, Package("1.csv")));
        EXPECT_TRUE(fs::exists(folder / "output/.pending-row"));
    }
    EXPECT_EQ(Gbk("另一个程序正在这个文件夹下载宝贝,请等它完成!"), PackageWriter::FolderBusyText());

    // With the folder given back, the same note and tail do count as remains, and the next start
    // clears the note away.
    first.EndRun();
    PackageWriter next(PackageWriter::LiveItems, Layout());
    EXPECT_EQ(1, next.StartRun());
    EXPECT_FALSE(fs::exists(folder / "output/.pending-row"));
}
