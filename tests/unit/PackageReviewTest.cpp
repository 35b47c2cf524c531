// The data package as a seller reviews it: its rows read back as the writer writes them, with
// what is wrong with each, and rows taken out without a file ever being half-written.

#include "PackageFolder.h"

#include "package/BannedWords.h"
#include "package/PackageLines.h"
#include "package/PackageReview.h"
#include "package/PackageRowBuilder.h"
#include "package/PackageRowRemoval.h"
#include "package/RowJournal.h"
#include "platform/ByteFile.h"
#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace PackageTestFiles;
namespace fs = std::filesystem;

namespace {

// Builds package folders on disk from generated rows, then checks three things against them: how
// rows are delimited, what a review reports, and what a removal leaves behind. A review holds
// nothing useful until Refresh has read the folder, so the tests call that first and read the
// entries after it. Removals are judged by the bytes of the package files, since rows that stay
// must not change at all. ProblemWords turns a review into one string per entry, so that a single
// comparison covers the order of rows, their numbers and their problems.
std::vector<std::string> ProblemWords(const PackageReview& review)
{
    std::vector<std::string> words;
    for (const PackageEntry& entry : review.Entries())
        words.push_back(entry.File + ":" + std::to_string(entry.Row) + " " +
                        PackageProblem::Words(entry.Problems));
    return words;
}

} // namespace

TEST(PackageLinesTest, RowEndsAtEveryPlaceOfAReadBlockCountOnce)
{
    TempFolder folder;
    // A tab and a line feed as UTF-16LE code units. The length must be given because the literal
    // holds NUL bytes: without it the string would end after the first byte.
    const std::string rowEnd("\x09\x00\x0a\x00", 4);
    // The sizes put the row end around 64 KiB, 1 MiB and 2 MiB. With 1048576 the LF ends exactly
    // at 1 MiB, with 1048578 the boundary falls between the tab and the LF, and with 1048580 the
    // whole row end starts behind it. A scanner that loses its place between two blocks would miss
    // the row or count it twice.
    for (const std::size_t end : {65536u, 1048574u, 1048576u, 1048578u, 1048580u, 2097154u}) {
        // The first row's LF code unit ends at end; a last row is cut short.
        std::string bytes(end - 4, 'a');
        // The second row is one letter and its row end, 2 + 4 = 6 bytes, and the tail is 2 bytes
        // with no row end.
        bytes += rowEnd + std::string("b\0", 2) + rowEnd + std::string("x\0", 2);
        const fs::path file = folder / ("rows" + std::to_string(end));
        WriteBytes(file, bytes);
        // CountRows counts finished rows, so the tail is left out here, while ForEach below does
        // hand it over as a third line.
        EXPECT_EQ(PackageLines::CountRows(file.string()), 2) << end;
        std::vector<std::pair<std::int64_t, std::int64_t>> lines;
        PackageLines::ForEach(file.string(), [&](const PackageLine& line) {
            lines.emplace_back(line.Begin, line.End);
        });
        const auto size = static_cast<std::int64_t>(bytes.size());
        const auto first = static_cast<std::int64_t>(end);
        // Begin and End are byte offsets, End lying just behind the LF, so that one line's End is
        // the next line's Begin. For end = 65536 the lines are 0 to 65536, 65536 to 65542 and
        // 65542 to 65544.
        EXPECT_EQ(lines, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                             {0, first}, {first, first + 6}, {first + 6, size}}))
            << end;
    }
}

TEST_F(PackageFolderTest, EachRowShowsWhatIsWrongWithIt)
{
    // Main pictures are looked up in the folder named after the row's own package file, so 1.csv
    // and 2.csv need a copy each. Without these, the rows below would report a missing picture
    // besides the problem they are meant to show.
    StoreMainPicture("1", "a");
    StoreMainPicture("2", "a");
    ItemRowValues whole = Item("完整的宝贝");
    // The first picture is named twice: the entry must list it once, which gives the two pictures
    // expected further down.
    whole.Description = DescriptionPicture("20261217101010", "1.jpg") +
                        DescriptionPicture("20261217101010", "2.jpg") +
                        DescriptionPicture("20261217101010", "1.jpg");
    Append("1.csv", whole);
    ItemRowValues noPicture = Item("没有主图");
    noPicture.PictureName.clear();
    Append("1.csv", noPicture);
    ItemRowValues pictureGone = Item("主图不在");
    // The row does name a picture, but no b.tbi was stored. That is reported with another word
    // than a row naming none.
    pictureGone.PictureName = "b.jpg";
    Append("1.csv", pictureGone);
    ItemRowValues saleOnly = Item("只有销售属性");
    // The only property left is the one the sale combination uses, and that does not count as an
    // attribute of the item.
    saleOnly.PropertyIds = "1627207:28320;";
    Append("1.csv", saleOnly);
    ItemRowValues noProperties = Item("没有属性");
    noProperties.PropertyIds.clear();
    // With the combinations cleared too, the row has no properties of either kind. It gets the
    // same word as the row above it.
    noProperties.SkuString.clear();
    Append("1.csv", noProperties);
    ItemRowValues inputOnly = Item("只有输入属性");
    inputOnly.PropertyIds.clear();
    // A property typed in by the seller is enough by itself: this row is expected to have no
    // problem although its PropertyIds are empty.
    inputOnly.InputPropertyIds = "20000";
    Append("1.csv", inputOnly);
    ItemRowValues descriptionGone = Item("描述图片不在");
    // One of the two pictures is stored and the other is not, so a single missing picture must be
    // enough for the problem.
    descriptionGone.Description = DescriptionPicture("20261217101011", "1.jpg") +
                                  DescriptionPicture("20261217101011", "2.jpg", false);
    Append("1.csv", descriptionGone);
    ItemRowValues noCategory = Item("没有类目");
    noCategory.CategoryId.clear();
    Append("1.csv", noCategory);
    ItemRowValues wordCategory = Item("类目不是数字");
    // A category that is not a number is treated like a missing one.
    wordCategory.CategoryId = "5001x0";
    Append("1.csv", wordCategory);
    Append("1.csv", Item("同名宝贝"));
    // This row has a proper row end but far too few fields. It is reported as not whole and as
    // nothing else, though picture, category and attributes are lacking as well.
    AppendRaw("1.csv", CodePage::GbkToUtf16LeBytes("short\trow\t\n"));
    Append("2.csv", Item("同名宝贝"));
    // The row is cut after 90 bytes of its GBK text, before its row end. Its title lies within
    // those bytes, so the review can still show which item it was.
    AppendRaw("2.csv", CodePage::GbkToUtf16LeBytes(
                           PackageRowBuilder::BuildRow(Item("写了一半"), settings).substr(0, 90)));

    PackageReview review(Layout());
    EXPECT_TRUE(review.Refresh());

    // An entry without problems leaves just the space after its row number. Titles are compared
    // across files: the tenth row of 1.csv and the first of 2.csv mark each other as duplicates.
    EXPECT_EQ(ProblemWords(review), (std::vector<std::string>{
                                        "1.csv:1 ",
                                        "1.csv:2 no-main-picture",
                                        "1.csv:3 main-picture-missing",
                                        "1.csv:4 no-attributes",
                                        "1.csv:5 no-attributes",
                                        "1.csv:6 ",
                                        "1.csv:7 description-pictures-missing",
                                        "1.csv:8 no-category",
                                        "1.csv:9 no-category",
                                        "1.csv:10 duplicate-title",
                                        "1.csv:11 not-whole",
                                        "2.csv:1 duplicate-title",
                                        "2.csv:2 not-whole",
                                    }));
    EXPECT_EQ(review.FileCount(), 2);
    // Of the 13 rows, the first and the sixth have no problem, which leaves 11.
    EXPECT_EQ(review.RowsWithProblems(), 11);
    const PackageEntry& first = review.Entries().front();
    EXPECT_EQ(first.Title, Gbk("完整的宝贝"));
    EXPECT_EQ(first.Price, "128.000000");
    EXPECT_EQ(first.Category, "50010850");
    EXPECT_EQ(first.Location, Gbk("浙江 杭州市"));
    EXPECT_EQ(first.MainPicture, (folder / "output" / "1" / "a.tbi").string());
    EXPECT_EQ(first.DescriptionPictures.size(), 2u);
    EXPECT_EQ(review.Entries().back().Title, Gbk("写了一半"));
    // Texts gives the wording for the seller in GBK, joined by a comma, where Words gives the
    // fixed English names.
    EXPECT_EQ(PackageProblem::Texts(PackageProblem::NoMainPicture | PackageProblem::NotWhole),
              Gbk("没有主图,行不完整"));
    EXPECT_EQ(PackageProblem::Texts(PackageProblem::NoCategory), Gbk("没有类目"));
}

// A description written by a stranger may name any number of local files: the entry keeps a
// bounded number of them, and looks on disk for no more.
TEST_F(PackageFolderTest, AnEntryKeepsABoundedNumberOfDescriptionPictures)
{
    ItemRowValues item = Item("很多图片");
    // The item names 100 pictures more than an entry may keep, none of which exist, so the bound
    // must hold for missing files too.
    for (std::size_t picture = 0; picture < PackageEntry::MaxDescriptionPictures + 100; ++picture)
        item.Description += "<img src='file:///nowhere/" + std::to_string(picture) + ".jpg'>";
    Append("1.csv", item);
    PackageReview review(Layout());
    review.Refresh();
    ASSERT_EQ(review.Entries().size(), 1u);
    EXPECT_EQ(review.Entries()[0].DescriptionPictures.size(), PackageEntry::MaxDescriptionPictures);
    // The pictures kept are the first ones of the description. Numbering starts at 0, so the last
    // one kept has the number MaxDescriptionPictures - 1.
    EXPECT_EQ(review.Entries()[0].DescriptionPictures.back(),
              "/nowhere/" + std::to_string(PackageEntry::MaxDescriptionPictures - 1) + ".jpg");
}

// A title the listing tool would refuse: too long for it, or holding a banned word. The words are
// the working folder's "banned-words.txt", else the list beside the application's template.
TEST_F(PackageFolderTest, ATitleTooLongOrHoldingABannedWordIsAProblem)
{
    // Thirty characters of two GBK bytes each make 60 bytes. The length is counted in bytes, not
    // characters: one ASCII letter more makes 61 and is too long.
    const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    const std::string defaultList; // no file in the working folder
    struct Case
    {
        const char* What;
        std::string Title;    // UTF-8
        std::string WordFile; // the working folder's file, GBK; defaultList for none
        const char* Problems;
        std::string Word; // UTF-8
    };
    // Where a title holds several banned words, the one reported is the one standing first in the
    // title. A title can be too long and hold a banned word at once, and then both problems are
    // listed.
    const Case cases[] = {
        {"thirty Chinese characters", thirty, defaultList, "", ""},
        {"one byte more", thirty + "a", defaultList, "title-too-long", ""},
        {"a word of the shipped list", "全网最好的杯子", defaultList, "banned-word", "最好"},
        {"an ASCII word of it", "100%纯棉", defaultList, "banned-word", "100%"},
        {"the word first in the title, wherever it stands in the list", "独家第一", defaultList,
         "banned-word", "独家"},
        {"too long and a word", thirty + "极品", defaultList, "title-too-long,banned-word", "极品"},
        {"the folder's own list replaces the shipped one", "最好的杯子", Gbk("杯子\n"),
         "banned-word", "杯子"},
        {"empty lines and CR count for nothing", "好杯子", Gbk("\r\n\n杯子\r\n\r\n"), "banned-word",
         "杯子"},
        {"an empty file bans nothing", "最好的杯子", "\r\n\n", "", ""},
        // "白畎" is B0 D7 EE B0: "最" (D7 EE) across the two characters is no word of the title.
        {"only whole characters", "白畎", Gbk("最\n"), "", ""},
        {"a word as the last character", "白最", Gbk("最\n"), "banned-word", "最"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        // A folder of its own for each case, hiding the fixture's: a word list or row left by an
        // earlier case would change the result of the next.
        const TempFolder caseFolder;
        if (!test.WordFile.empty())
            WriteBytes(caseFolder / "banned-words.txt", test.WordFile);
        std::filesystem::create_directories(caseFolder / "output");
        // A package file starts with the template's bytes and its rows follow them, so the
        // template is copied before the row is appended.
        std::filesystem::copy_file(ShippedTemplate, caseFolder / "output" / "1.csv");
        const std::string row = PackageRowBuilder::BuildRow(Item(test.Title), settings);
        ASSERT_EQ(ByteFile::Append((caseFolder / "output" / "1.csv").string(),
                                   CodePage::GbkToUtf16LeBytes(row), false),
                  ByteFile::AppendResult::Appended);
        std::filesystem::create_directories(caseFolder / "output" / "1");
        // The main picture is stored so that its absence does not join the expected problems. Its
        // content does not matter here.
        WriteBytes(caseFolder / "output" / "1" / "a.tbi", "picture");

        // The second argument names the template whose neighbouring word list is used when the
        // case's folder has none.
        PackageReview review(PackageLayout(caseFolder.Path().string(), ShippedTemplate.string()));
        review.Refresh();
        ASSERT_EQ(review.Entries().size(), 1u);
        EXPECT_EQ(PackageProblem::Words(review.Entries()[0].Problems), test.Problems);
        // Entries hold GBK text while the table is written in UTF-8, so the expected word is
        // converted first.
        EXPECT_EQ(review.Entries()[0].BannedWord, Gbk(test.Word));
    }
    EXPECT_EQ(PackageProblem::Texts(PackageProblem::TitleTooLong | PackageProblem::BannedWord),
              Gbk("标题过长,含有违禁词"));
}

// The seller writes the list: it is read up to a size and a number of words, and a change to it
// shows at the next reading.
TEST_F(PackageFolderTest, TheBannedWordsAreBoundedAndFollowed)
{
    std::string many;
    // The brackets keep one word from being found inside another: a plain 1 would be found in 10,
    // but [1] is not in [10].
    for (std::size_t word = 0; word < BannedWords::MaxWords + 10; ++word)
        many += "[" + std::to_string(word) + "]\n";
    WriteBytes(folder / "banned-words.txt", many);
    BannedWords words = BannedWords::Read(Layout().BannedWordsPath());
    ASSERT_EQ(words.Words().size(), BannedWords::MaxWords);
    // Words are numbered from 0, so the number MaxWords is the first one behind the limit and
    // MaxWords - 1 the last one kept.
    EXPECT_EQ(words.FoundIn("[" + std::to_string(BannedWords::MaxWords) + "]"), "");
    const std::string last = "[" + std::to_string(BannedWords::MaxWords - 1) + "]";
    EXPECT_EQ(words.FoundIn(last), last);

    // A line cut by the cap is left out whole.
    const std::string longLine(BannedWords::MaxFileBytes - 3, 'x');
    // "ab" and its LF take 3 bytes and the x's fill the rest up to MaxFileBytes exactly, so "cut"
    // lies behind the cap. Taking the x's as a word would ban something the seller never wrote.
    WriteBytes(folder / "banned-words.txt", "ab\n" + longLine + "cut\n");
    words = BannedWords::Read(Layout().BannedWordsPath());
    EXPECT_EQ(words.Words(), (std::vector<std::string>{"ab"}));

    // No path and a path to no file both give an empty list rather than an error.
    EXPECT_TRUE(BannedWords::Read("").Words().empty());
    EXPECT_TRUE(BannedWords::Read((folder / "none.txt").string()).Words().empty());
    EXPECT_EQ(PackageLayout(folder.Path().string()).BannedWordsPath(),
              (folder / "banned-words.txt").string());
    // This layout was given no template, so once the folder's own file is gone there is no list to
    // fall back on and the path is empty.
    std::filesystem::remove(folder / "banned-words.txt");
    EXPECT_EQ(PackageLayout(folder.Path().string()).BannedWordsPath(), "");

    Append("1.csv", Item("好杯子"));
    PackageReview review(Layout());
    review.Refresh();
    // Nothing changed since the last reading, so Refresh says so. This makes sure that the true
    // below comes from the word file alone.
    EXPECT_FALSE(review.Refresh());
    WriteBytes(folder / "banned-words.txt", Gbk("杯子\n"));
    // The package file is untouched, yet its entries must be judged again because the words they
    // are judged by have changed.
    EXPECT_TRUE(review.Refresh());
    EXPECT_EQ(review.Entries()[0].BannedWord, Gbk("杯子"));
}

TEST_F(PackageFolderTest, ReadingAgainTakesUpWhatADownloadAdded)
{
    PackageReview review(Layout());
    // Refresh tells whether anything changed since the last reading, and a folder without package
    // files is no change from the empty start.
    EXPECT_FALSE(review.Refresh());
    Append("1.csv", Item("一"));
    EXPECT_TRUE(review.Refresh());
    EXPECT_FALSE(review.Refresh());
    Append("1.csv", Item("二"));
    Append("2.csv", Item("三"));
    EXPECT_TRUE(review.Refresh());
    ASSERT_EQ(review.Entries().size(), 3u);
    // The row read before is kept and only the two added ones are read, so a growing package is
    // not read from the start each time.
    EXPECT_EQ(review.KeptEntries(), 1);
    EXPECT_EQ(review.Entries().back().File, "2.csv");
    // Neither name is a number followed by .csv alone, so neither file may be taken for a package
    // file or count as a change.
    WriteBytes(folder / "output" / "1.csv.new-1-0", "left beside by a write cut short");
    WriteBytes(folder / "output" / "x.csv", "not a package file");
    EXPECT_FALSE(review.Refresh());
    ASSERT_EQ(PackageRowRemoval(Layout()).Remove({{"1.csv", 1}}).Status,
              PackageRowRemoval::Outcome::Removed);
    EXPECT_TRUE(review.Refresh());
    // Entries are kept only where files have grown. After the removal they are read again, even
    // the one from 2.csv, which the removal did not touch.
    EXPECT_EQ(review.KeptEntries(), 0);
}

TEST(PackageRowRefTest, OnlyAPackageFileAndARowNumberAreARow)
{
    // A reference is digits, ".csv:" and a row number from 1 up. Folder parts are refused, so a
    // reference cannot lead out of the output folder. 9999999999 is beyond the largest 32-bit
    // integer, 2147483647, and must be refused instead of wrapping round to some other row.
    const std::pair<const char*, bool> cases[] = {
        {"1.csv:3", true},   {"12.csv:170", true},  {"1.csv:0", false},
        {"1.csv:", false},   {"1.csv", false},      {"a.csv:1", false},
        {"1.csv:1x", false}, {"../1.csv:1", false}, {"output/1.csv:1", false},
        {"1.txt:1", false},  {".csv:1", false},     {"1.csv:9999999999", false},
    };
    for (const auto& [text, valid] : cases) {
        PackageRowRef row;
        EXPECT_EQ(PackageRowRef::Parse(text, row), valid) << text;
        if (valid) {
            // A parsed reference must give back the text it came from, since results name rows in
            // that form.
            EXPECT_EQ(row.Name(), text);
        }
    }
}

TEST_F(PackageFolderTest, RowsGoFromTheMiddleTheEndAndAFileOfOneRow)
{
    // The bytes of the two rows that stay are kept, to be compared with the file afterwards.
    const std::string a = Append("1.csv", Item("甲"));
    Append("1.csv", Item("乙"));
    const std::string c = Append("1.csv", Item("丙"));
    Append("1.csv", Item("丁"));
    Append("2.csv", Item("戊"));
    WriteBytes(folder / "history2.txt", "http://item.taobao.com/item.htm?id=1;");
    // A package file without rows is just the template.
    const std::string templateBytes = FileBytes(ShippedTemplate);

    // The rows are named out of order and one of them twice. Their numbers are those before the
    // removal: taking out row 2 must not make the 4 mean another row.
    const auto result = PackageRowRemoval(Layout()).Remove(
        {{"1.csv", 4}, {"2.csv", 1}, {"1.csv", 2}, {"1.csv", 2}});

    EXPECT_EQ(result.Status, PackageRowRemoval::Outcome::Removed);
    // The row named twice counts once.
    EXPECT_EQ(result.Rows, 3);
    EXPECT_TRUE(SameBytes(templateBytes + a + c, FileBytes(PackagePath("1.csv"))));
    // A file that loses its only row stays, with just the template's bytes.
    EXPECT_TRUE(SameBytes(templateBytes, FileBytes(PackagePath("2.csv"))));
    // The log is not touched by a removal, even though rows are gone from the package.
    EXPECT_EQ(FileBytes(folder / "history2.txt"), "http://item.taobao.com/item.htm?id=1;");
    // The new content is written to a file beside the package file, and none of those may remain.
    for (const auto& entry : fs::directory_iterator(folder / "output"))
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos);
}

// A run killed between its row and the row's log entry left the row pending: the removal takes
// it out first, as the next run would, so that it neither stays nor comes a second time.
TEST_F(PackageFolderTest, RemovalSettlesTheRowAKilledRunLeftWithoutItsLogEntry)
{
    Append("1.csv", Item("甲"));
    const std::string b = Append("1.csv", Item("乙"));
    // The size before the third row is the size the package file has to go back to.
    const std::int64_t sizeBefore = ByteFile::Size(PackagePath("1.csv").string());
    Append("1.csv", Item("丙"));
    const std::string log =
        "http://item.taobao.com/item.htm?id=1;http://item.taobao.com/item.htm?id=2;";
    WriteBytes(folder / "history2.txt", log);
    // The journal notes the sizes of both files from before the row. The log still has exactly its
    // noted size, which shows that the entry was never written and the row has to go.
    ASSERT_TRUE(
        RowJournal((folder / "output/.pending-row").string())
            .Begin({"1.csv", sizeBefore, "history2.txt", static_cast<std::int64_t>(log.size())}));

    const auto result = PackageRowRemoval(Layout()).Remove({{"1.csv", 1}});

    EXPECT_EQ(result.Status, PackageRowRemoval::Outcome::Removed);
    // The third row went with the settling and the first with the removal, so only the second is
    // left.
    EXPECT_TRUE(SameBytes(FileBytes(ShippedTemplate) + b, FileBytes(PackagePath("1.csv"))));
    EXPECT_FALSE(fs::exists(folder / "output/.pending-row"));
    EXPECT_EQ(FileBytes(folder / "history2.txt"), log);
}

TEST_F(PackageFolderTest, PicturesGoOnlyWhenNoRemainingRowShowsThem)
{
    StoreMainPicture("1", "shared");
    ItemRowValues first = Item("一");
    first.PictureName = "shared.jpg";
    first.Description = DescriptionPicture("20261217101010", "1.jpg");
    Append("1.csv", first);
    ItemRowValues second = Item("二");
    second.PictureName = "shared.jpg";
    // The second and third rows name different pictures in the same item folder, so that folder is
    // in use until both rows are gone.
    second.Description = DescriptionPicture("20261217101011", "1.jpg");
    Append("1.csv", second);
    ItemRowValues third = Item("三");
    third.Description = DescriptionPicture("20261217101011", "2.jpg");
    Append("1.csv", third);
    // A row may name any path: only item folders directly inside "image" are ever removed.
    fs::create_directories(folder / "elsewhere");
    WriteBytes(folder / "elsewhere" / "keep.jpg", "not the package's");
    ItemRowValues stranger = Item("四");
    stranger.Description =
        "<img src='file:///" + fs::absolute(folder / "elsewhere/keep.jpg").string().substr(1) +
        "'><img src='file:///" +
        fs::absolute(folder / "image/../elsewhere/x.jpg").string().substr(1) +
        "'><img src='file:///" + fs::absolute(folder / "image/x.jpg").string().substr(1) + "'>";
    Append("1.csv", stranger);
    WriteBytes(folder / "image" / "x.jpg", "not in an item folder");

    const PackageRowRemoval removal(Layout());
    auto result = removal.Remove({{"1.csv", 1}, {"1.csv", 4}});
    EXPECT_EQ(result.Status, PackageRowRemoval::Outcome::Removed);
    // An item folder counts as one picture. Only the first row's folder goes: the shared main
    // picture is still named by the second row, and what the fourth row names is left alone.
    EXPECT_EQ(result.Pictures, 1);
    EXPECT_FALSE(fs::exists(folder / "image" / "20261217101010"));
    EXPECT_TRUE(fs::exists(folder / "output" / "1" / "shared.tbi"));
    EXPECT_TRUE(fs::exists(folder / "elsewhere" / "keep.jpg"));
    EXPECT_TRUE(fs::exists(folder / "image" / "x.jpg"));

    // The second row's folder is the third row's too.
    result = removal.Remove({{"1.csv", 1}});
    // The one picture counted is the shared main picture, which no row names any more.
    EXPECT_EQ(result.Pictures, 1);
    EXPECT_FALSE(fs::exists(folder / "output" / "1" / "shared.tbi"));
    EXPECT_TRUE(fs::exists(folder / "image" / "20261217101011" / "2.jpg"));

    result = removal.Remove({{"1.csv", 1}});
    EXPECT_EQ(result.Pictures, 1);
    EXPECT_FALSE(fs::exists(folder / "image" / "20261217101011"));
}

TEST_F(PackageFolderTest, NothingGoesWhenARowIsNotThereOrADownloadHoldsTheFolder)
{
    Append("1.csv", Item("一"));
    Append("1.csv", Item("二"));
    const std::string before = FileBytes(PackagePath("1.csv"));
    const PackageRowRemoval removal(Layout());

    // Row 2 exists, but it must not go while others in the same call are missing. Only the missing
    // ones are named.
    auto result = removal.Remove({{"1.csv", 2}, {"1.csv", 3}, {"3.csv", 1}});
    EXPECT_EQ(result.Status, PackageRowRemoval::Outcome::NoSuchRow);
    EXPECT_EQ(result.Named, (std::vector<std::string>{"1.csv:3", "3.csv:1"}));

    // The test takes the lock a download would hold, so the removal finds the folder in use.
    FolderLock download(Layout().DownloadLockPath());
    ASSERT_TRUE(download.Take());
    result = removal.Remove({{"1.csv", 1}});
    EXPECT_EQ(result.Status, PackageRowRemoval::Outcome::FolderBusy);
    EXPECT_EQ(PackageRowRemoval::FolderBusyText(), Gbk("正在下载宝贝,请等下载完成后再删除!"));

    EXPECT_EQ(FileBytes(PackagePath("1.csv")), before);
    download.Release();
    // The same removal object works once the lock is free: a refusal leaves nothing behind in it.
    EXPECT_EQ(removal.Remove({{"1.csv", 1}}).Status, PackageRowRemoval::Outcome::Removed);
}

// A removal killed at any moment leaves the package file as it was or as it is meant to become.
TEST_F(PackageFolderTest, AKilledRemovalLeavesTheOldFileOrTheNewOne)
{
    ItemRowValues item = Item("大");
    // Sixty rows of 200 KiB text, twice that in UTF-16, make a file of about 24 MB. Writing it
    // takes long enough for a kill to land in the middle.
    item.Description = std::string(200 * 1024, 'd');
    for (int row = 0; row < 60; ++row)
        Append("1.csv", item);
    const std::string old = FileBytes(PackagePath("1.csv"));
    const PackageRowRemoval removal(Layout());
    // One full removal is timed, and the moments for killing are drawn from that span so that they
    // spread over the whole work.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(removal.Remove({{"1.csv", 1}}).Status, PackageRowRemoval::Outcome::Removed);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    const std::string removed = FileBytes(PackagePath("1.csv"));

    // The seed goes into the trace of each trial, so that the moments of a failed run can be drawn
    // again.
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, runTime.count());
    for (int trial = 0; trial < 10; ++trial) {
        // The trial before may have finished its removal, so the old content is put back first.
        WriteBytes(PackagePath("1.csv"), old);
        const auto killAfter = std::chrono::microseconds(moment(random));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", killed after " +
                     std::to_string(killAfter.count()) + " us");
        const pid_t pid = ::fork();
        // The child leaves through _exit, which skips the destructors and exit handlers it
        // inherited and so keeps it from tidying up what the parent still uses.
        if (pid == 0) {
            removal.Remove({{"1.csv", 1}});
            ::_exit(0);
        }
        // A child that is already done stays a zombie until waitpid, so its pid cannot belong to
        // another process yet. After waitpid nothing writes to the file any more and it can be
        // compared.
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = FileBytes(PackagePath("1.csv"));
        // Only the size is printed on failure, as the content is tens of megabytes.
        EXPECT_TRUE(now == old || now == removed) << now.size();
    }
}
