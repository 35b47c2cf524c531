// Titles and prices changed in place: only the fields asked for change, all or nothing, under the
// folder's lock, and the last change can be taken back.

#include "FullDisk.h"
#include "PackageFolder.h"

#include "package/PackageFileRewrite.h"
#include "package/PackageReview.h"
#include "package/PackageRowEdit.h"
#include "package/RowJournal.h"
#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace PackageTestFiles;
namespace fs = std::filesystem;
namespace Column = PackageRowBuilder::Column;
using Outcome = PackageRowEdit::Outcome;

namespace {

// The row's bytes with some of its fields replaced (GBK), and nothing else.
std::string WithFields(const std::string& rowBytes, const std::map<int, std::string>& fields)
{
    const std::string row = FromUtf16Le(rowBytes);
    // The LF is taken off before the split and put back at the end, so that it does not become
    // part of the last field.
    std::vector<std::string> parts = Fields(row.substr(0, row.size() - 1));
    // Fields are replaced by their column number. An empty map gives the row back as it was, which
    // lets a table row say "unchanged" by naming no columns.
    for (const auto& [column, text] : fields)
        parts[static_cast<std::size_t>(column)] = text;
    std::string joined;
    for (std::size_t part = 0; part < parts.size(); ++part)
        joined += (part == 0 ? "" : "\t") + parts[part];
    return CodePage::GbkToUtf16LeBytes(joined + "\n");
}

// Picks without a digest: the edit takes the row by its number and does not check whether its
// content is still what the caller saw.
std::vector<PackageRowPick> Rows(std::initializer_list<PackageRowRef> rows)
{
    std::vector<PackageRowPick> picks;
    for (const PackageRowRef& row : rows)
        picks.push_back({row, std::nullopt});
    return picks;
}

std::vector<std::string> HiddenFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The lock file stays in the folder between uses and is no sign of an unfinished change,
        // so it is left out. What remains are kept copies for the undo, a pending-row journal and
        // the like.
        if (name[0] == '.' && name != ".download-lock")
            names.push_back(name);
    }
    return names;
}

// Keeps the exact bytes of the three rows as they were appended, so that the tests can work out
// what a package file must hold after a change and compare it whole. A byte changed outside the
// wanted fields then shows up as well.
class PackageRowEditTest : public PackageFolderTest
{
protected:
    // Two files: 1.csv with rows "甲店 红裙" and "乙 蓝裙" (25.55), 2.csv with "甲店 鞋".
    void SetUp() override
    {
        first = Append("1.csv", Item("甲店 红裙"));
        ItemRowValues cents = Item("乙 蓝裙");
        cents.Price = "25.55";
        // In the combination records a price with cents has ".000000" put behind it, so 25.55
        // stands there as 25.55.000000. A price change has to write this form again and leave
        // quantities and properties alone.
        cents.SkuString = "25.55.000000:3::1627207:28320;25.55.000000:4::1627207:28321;";
        second = Append("1.csv", cents);
        third = Append("2.csv", Item("甲店 鞋"));
        templateBytes = FileBytes(ShippedTemplate);
    }

    void ExpectFiles(const std::string& one, const std::string& two) const
    {
        // Both files are compared even when a change concerns one, so a write to the wrong file is
        // noticed.
        EXPECT_TRUE(SameBytes(templateBytes + one, FileBytes(PackagePath("1.csv"))));
        EXPECT_TRUE(SameBytes(templateBytes + two, FileBytes(PackagePath("2.csv"))));
    }

    void ExpectUnchanged() const { ExpectFiles(first + second, third); }

    // UTF-16 bytes of the rows and of the template that a package file starts with.
    std::string first, second, third, templateBytes;
};

TEST_F(PackageRowEditTest, OnlyTheFieldsAskedForChange)
{
    struct Case
    {
        const char* Name;
        std::function<PackageRowEdit::Result(PackageRowEdit&)> Change;
        // The columns expected to change in each of the three rows, with their new text in GBK.
        std::map<int, std::string> First, Second, Third;
        int Changes;
    };
    // The combinations of an untouched row with their surrounding quotes. The check at the end
    // proves that the expected values in the table start from this.
    const std::string sku = "\"128.000000:5::1627207:28320;\"";
    const Case cases[] = {
        {"one title",
         [](PackageRowEdit& edit) {
             // The braces leave the digest empty. The euro sign checks that a character outside
             // ASCII and Chinese text survives the conversions too.
             return edit.SetTitle({{"1.csv", 2}, {}}, "我的 蓝裙€");
         },
         {},
         {{Column::Title, Gbk("我的 蓝裙€")}},
         {},
         1},
        {"replace in every row",
         [](PackageRowEdit& edit) { return edit.Replace("甲店", "本店", {}); },
         {{Column::Title, Gbk("本店 红裙")}},
         {},
         {{Column::Title, Gbk("本店 鞋")}},
         2},
        {"replace in the rows named",
         [](PackageRowEdit& edit) {
             // The row in 2.csv is named but does not hold the text. It is neither an error nor a
             // change, so one change is reported for two picks.
             return edit.Replace("裙", "", Rows({{"1.csv", 1}, {"2.csv", 1}}));
         },
         {{Column::Title, Gbk("甲店 红")}},
         {},
         {},
         1},
        {"percent, halves up, record prices with their own cents",
         [](PackageRowEdit& edit) {
             // 128 times 110% is 140.80, written with the six decimals the old price had. 25.55
             // gives 28.105, which is rounded up to 28.11 and keeps two decimals. The records
             // change with the price, otherwise the combinations would still sell at the old one.
             return edit.SetPrices(PriceChange::ByPercent(110), Rows({{"1.csv", 1}, {"1.csv", 2}}));
         },
         {{Column::Price, "140.800000"},
          {Column::SkuCombinations, "\"140.800000:5::1627207:28320;\""}},
         {{Column::Price, "28.11"},
          {Column::SkuCombinations,
           "\"28.11.000000:3::1627207:28320;28.11.000000:4::1627207:28321;\""}},
         {},
         2},
        {"one price",
         [](PackageRowEdit& edit) {
             // A price given with cents is written as given, even into the row of 2.csv whose old
             // price had six decimals, and the records get their ".000000" behind it.
             return edit.SetPrices(PriceChange::To("59.90"), Rows({{"1.csv", 2}, {"2.csv", 1}}));
         },
         {},
         {{Column::Price, "59.90"},
          {Column::SkuCombinations,
           "\"59.90.000000:3::1627207:28320;59.90.000000:4::1627207:28321;\""}},
         {{Column::Price, "59.90"},
          {Column::SkuCombinations, "\"59.90.000000:5::1627207:28320;\""}},
         2},
        {"a whole price",
         [](PackageRowEdit& edit) {
             // A price without a decimal point gets six decimals, and the records use the same
             // form with nothing more added.
             return edit.SetPrices(PriceChange::To("60"), Rows({{"2.csv", 1}}));
         },
         {},
         {},
         {{Column::Price, "60.000000"},
          {Column::SkuCombinations, "\"60.000000:5::1627207:28320;\""}},
         1},
        {"a price of whole yuan with its cents, records as a copied item's",
         [](PackageRowEdit& edit) {
             // The price field keeps 60.00 as typed, but the records must hold 60.000000 and not
             // 60.00.000000: the extra zeros go behind a price only when it has cents.
             return edit.SetPrices(PriceChange::To("60.00"), Rows({{"2.csv", 1}}));
         },
         {},
         {},
         {{Column::Price, "60.00"}, {Column::SkuCombinations, "\"60.000000:5::1627207:28320;\""}},
         1},
        {"the lowest and the highest percentage",
         [](PackageRowEdit& edit) {
             // Both limits are accepted: 128 becomes 1280 and then 1% of that, 12.80. Only the
             // second result is returned, so one change is counted.
             edit.SetPrices(PriceChange::ByPercent(1000), Rows({{"2.csv", 1}}));
             return edit.SetPrices(PriceChange::ByPercent(1), Rows({{"2.csv", 1}}));
         },
         {},
         {},
         {{Column::Price, "12.800000"},
          {Column::SkuCombinations, "\"12.800000:5::1627207:28320;\""}},
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Both files are put back to their first state, as the expected rows are worked out from
        // the first rows and not from the case before.
        WriteBytes(PackagePath("1.csv"), templateBytes + first + second);
        WriteBytes(PackagePath("2.csv"), templateBytes + third);
        PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::None);
        const PackageRowEdit::Result result = test.Change(edit);
        EXPECT_EQ(result.Status, Outcome::Changed);
        EXPECT_EQ(static_cast<int>(result.Changes.size()), test.Changes);
        // Unchanged rows pass through WithFields as well, with an empty map, so the whole of both
        // files is covered.
        ExpectFiles(WithFields(first, test.First) + WithFields(second, test.Second),
                    WithFields(third, test.Third));
        // With UndoFiles::None no copy may stay beside the files after a change.
        EXPECT_TRUE(HiddenFiles(folder / "output").empty());
    }
    EXPECT_EQ(sku, Fields(FromUtf16Le(first))[Column::SkuCombinations]);
}

TEST_F(PackageRowEditTest, AChangeTellsEachRowBeforeAndAfterAndAPlanChangesNothing)
{
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::None);
    // A plan reports the same status and changes as the real call but writes nothing.
    const PackageRowEdit::Result planned = edit.PlanReplace("甲店", "本店", {});
    EXPECT_EQ(planned.Status, Outcome::Changed);
    ASSERT_EQ(planned.Changes.size(), 2u);
    ExpectUnchanged();

    const PackageRowEdit::Result done = edit.Replace("甲店", "本店", {});
    ASSERT_EQ(done.Changes.size(), 2u);
    // Changes come in the order of files and rows: index 0 is the first row of 1.csv, index 1 the
    // row of 2.csv.
    EXPECT_EQ(done.Changes[1].Row.Name(), "2.csv:1");
    EXPECT_EQ(done.Changes[1].Before, Gbk("甲店 鞋"));
    EXPECT_EQ(done.Changes[1].After, Gbk("本店 鞋"));
    EXPECT_EQ(planned.Changes[1].After, done.Changes[1].After);
}

TEST_F(PackageRowEditTest, NothingChangesWhenAnyPartIsRefused)
{
    struct Case
    {
        const char* Name;
        std::function<PackageRowEdit::Result(PackageRowEdit&)> Change;
        Outcome Status;
        std::vector<std::string> Named;
    };
    // Named tells the caller what was refused: the character, the row or the percentage. Of
    // several bad characters only the first is named, so "\r\n" gives "\\r". Control characters
    // and bytes that are not UTF-8 are written as escapes, because they could not be shown as they
    // are.
    const Case cases[] = {
        {"a character GBK lacks",
         [](PackageRowEdit& edit) {
             // The first character is fine in GBK, so only the second one is named.
             return edit.SetTitle({{"1.csv", 1}, {}}, "裙😀");
         },
         Outcome::TitleRefused,
         {"😀"}},
        {"a tab",
         [](PackageRowEdit& edit) {
             // A tab separates fields: inside a title it would move the later columns by one.
             return edit.SetTitle({{"1.csv", 1}, {}}, "a\tb");
         },
         Outcome::TitleRefused,
         {"\\t"}},
        {"a line break",
         [](PackageRowEdit& edit) { return edit.Replace("裙", "\r\n", {}); },
         Outcome::TitleRefused,
         {"\\r"}},
        {"broken UTF-8",
         [](PackageRowEdit& edit) { return edit.Replace("\xe7\xba", "x", {}); },
         Outcome::TitleRefused,
         {"\\xe7"}},
        {"nothing to find",
         [](PackageRowEdit& edit) { return edit.Replace("", "x", {}); },
         Outcome::TitleRefused,
         {""}},
        {"a title made empty",
         [](PackageRowEdit& edit) { return edit.Replace("甲店 鞋", "", {}); },
         Outcome::TitleRefused,
         {"2.csv:1"}},
        {"a row that is not there, beside one that is",
         [](PackageRowEdit& edit) {
             // The first row exists and holds the text, yet it must stay as it is because other
             // rows of the same call are missing.
             return edit.Replace("裙", "x", Rows({{"1.csv", 1}, {"1.csv", 3}, {"3.csv", 1}}));
         },
         Outcome::NoSuchRow,
         {"1.csv:3", "3.csv:1"}},
        {"percent too low",
         [](PackageRowEdit& edit) {
             // The limits are 1 and 1000, so 0 and 1001 are the nearest values outside them.
             return edit.SetPrices(PriceChange::ByPercent(0), Rows({{"1.csv", 1}}));
         },
         Outcome::PriceRefused,
         {"0%"}},
        {"percent too high",
         [](PackageRowEdit& edit) {
             return edit.SetPrices(PriceChange::ByPercent(1001), Rows({{"1.csv", 1}}));
         },
         Outcome::PriceRefused,
         {"1001%"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Keeping undo copies is switched on here, so that CanUndo would give away a refused
        // change that had stored something.
        PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::Keep);
        const PackageRowEdit::Result result = test.Change(edit);
        EXPECT_EQ(result.Status, test.Status);
        EXPECT_EQ(result.Named, test.Named);
        EXPECT_FALSE(edit.CanUndo());
        ExpectUnchanged();
    }
    // Zero in two forms, three decimals, a letter, no text, no digit before the point, and sixteen
    // digits. A price must be above zero and have at most two decimals.
    for (const char* price : {"0", "0.00", "1.234", "12a", "", ".5", "1234567890123456"}) {
        PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::None);
        EXPECT_EQ(edit.SetPrices(PriceChange::To(price), Rows({{"1.csv", 1}})).Status,
                  Outcome::PriceRefused)
            << price;
    }
    ExpectUnchanged();
}

TEST_F(PackageRowEditTest, ARowCutShortIsNotChangedAndPassedOverAmongEveryRow)
{
    // The row has a title and one more field but no row end, as a write cut short leaves it.
    const std::string cut = CodePage::GbkToUtf16LeBytes(Gbk("甲店 断行\t1\t"));
    AppendRaw("2.csv", cut);
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::None);
    // A cut row that is named outright is refused. Below, where no rows are named, it is passed
    // over although its title holds the text, so only the two whole rows change.
    EXPECT_EQ(edit.SetTitle({{"2.csv", 2}, {}}, "x").Status, Outcome::RowNotWhole);
    EXPECT_EQ(edit.Replace("甲店", "本店", {}).Changes.size(), 2u);
    EXPECT_TRUE(
        SameBytes(templateBytes + WithFields(third, {{Column::Title, Gbk("本店 鞋")}}) + cut,
                  FileBytes(PackagePath("2.csv"))));
}

TEST_F(PackageRowEditTest, ADownloadHoldingTheFolderRefusesTheChangeAndItsUndo)
{
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::Keep);
    ASSERT_EQ(edit.Replace("甲店", "本店", {}).Status, Outcome::Changed);
    const std::string changed = FileBytes(PackagePath("1.csv"));
    {
        // The lock lives in this block only, so it is free again for the undo that follows.
        FolderLock download(Layout().DownloadLockPath());
        ASSERT_TRUE(download.Take());
        EXPECT_EQ(edit.SetTitle({{"1.csv", 1}, {}}, "x").Status, Outcome::FolderBusy);
        EXPECT_EQ(edit.Undo().Status, Outcome::FolderBusy);
        EXPECT_EQ(FileBytes(PackagePath("1.csv")), changed);
    }
    EXPECT_EQ(PackageRowEdit::FolderBusyText(), Gbk("正在下载宝贝,请等下载完成后再修改!"));
    // The refused undo must not have used up the kept copies: the same call now succeeds and
    // brings back the first state.
    EXPECT_EQ(edit.Undo().Status, Outcome::Changed);
    ExpectUnchanged();
}

// A run killed between its row and the row's log entry left the row pending: it goes first, as
// the next run would take it out, and the rows are numbered without it.
TEST_F(PackageRowEditTest, APendingRowIsSettledFirst)
{
    const std::int64_t sizeBefore = ByteFile::Size(PackagePath("2.csv").string());
    Append("2.csv", Item("半途"));
    WriteBytes(folder / "history2.txt", "");
    // The journal notes the log at size 0 and the log is still empty, so the entry for the pending
    // row was never written and the row has to be taken out.
    ASSERT_TRUE(RowJournal((folder / "output/.pending-row").string())
                    .Begin({"2.csv", sizeBefore, "history2.txt", 0}));

    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::None);
    // Row 2 was there when the call began, but it is the pending one. Numbers are looked up after
    // the settling, so it no longer exists.
    EXPECT_EQ(edit.SetTitle({{"2.csv", 2}, {}}, "x").Status, Outcome::NoSuchRow);
    // The settling stands even though the change itself was refused.
    EXPECT_FALSE(fs::exists(folder / "output/.pending-row"));
    ExpectUnchanged();
}

TEST_F(PackageRowEditTest, ARowThatChangedSinceTheCallerReadItIsNotChanged)
{
    PackageReview review(Layout());
    review.Refresh();
    // The review is not refreshed again in this test, so this entry keeps the digest of the row as
    // it was before the change below.
    const PackageEntry& entry = *review.Find("1.csv", 2);
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::None);
    // The digest still matches the row, so the change goes through. From here on the row has
    // another digest.
    ASSERT_EQ(edit.SetTitle({{"1.csv", 2}, entry.Digest}, "新").Status, Outcome::Changed);
    const std::string changed = FileBytes(PackagePath("1.csv"));

    // The first pick is up to date and the second is stale. One stale row refuses the whole call,
    // so the price of the first row must not change either.
    const PackageRowEdit::Result result =
        edit.SetPrices(PriceChange::ByPercent(50), {{{"1.csv", 1}, review.Find("1.csv", 1)->Digest},
                                                    {{"1.csv", 2}, entry.Digest}});
    EXPECT_EQ(result.Status, Outcome::RowChanged);
    EXPECT_EQ(result.Named, std::vector<std::string>{"1.csv:2"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), changed);
    EXPECT_EQ(PackageRowEdit::RowChangedText(), Gbk("数据包已经改变,请重新选择要修改的宝贝"));
}

TEST_F(PackageRowEditTest, UndoPutsBackEveryFileOfTheLastChangeByteForByte)
{
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::Keep);
    EXPECT_EQ(edit.Undo().Status, Outcome::NothingToUndo);
    // A first change, so that the test can tell an undo of the last change from a return to the
    // very beginning.
    ASSERT_EQ(edit.SetTitle({{"1.csv", 1}, {}}, "第一次").Status, Outcome::Changed);
    const std::string afterFirst = FileBytes(PackagePath("1.csv"));
    // The new title of the first row has no space, but the second row and the row in 2.csv do, so
    // this change rewrites both files.
    ASSERT_EQ(edit.Replace(" ", "-", {}).Status, Outcome::Changed);
    EXPECT_TRUE(edit.CanUndo());
    // One kept copy for each of the two files. The copy from the first change has been replaced.
    EXPECT_EQ(HiddenFiles(folder / "output").size(), 2u);
    // The kept files are no package files.
    PackageReview review(Layout());
    review.Refresh();
    EXPECT_EQ(review.FileCount(), 2);

    EXPECT_EQ(edit.Undo().Status, Outcome::Changed);
    // Only the replacement is undone: the first row keeps its new title.
    ExpectFiles(afterFirst.substr(templateBytes.size()), third);
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_TRUE(HiddenFiles(folder / "output").empty());
    // There is one step of undo, and it is used up.
    EXPECT_EQ(edit.Undo().Status, Outcome::NothingToUndo);
}

TEST_F(PackageRowEditTest, UndoIsRefusedOnceADownloadAddedARow)
{
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::Keep);
    ASSERT_EQ(edit.Replace("甲店", "本店", {}).Status, Outcome::Changed);
    // The file is now longer than the change left it, and putting the old copy back would lose
    // this row.
    const std::string added = Append("2.csv", Item("新来的"));
    const std::string one = FileBytes(PackagePath("1.csv"));
    const std::string two = FileBytes(PackagePath("2.csv"));

    const PackageRowEdit::Result result = edit.Undo();
    EXPECT_EQ(result.Status, Outcome::RowChanged);
    // Here Named holds the file and not a row. 1.csv could have been put back by itself, but the
    // undo covers all files or none.
    EXPECT_EQ(result.Named, std::vector<std::string>{"2.csv"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), one);
    EXPECT_EQ(FileBytes(PackagePath("2.csv")), two);
    // The copies can no longer be used, so the refused undo removes them.
    EXPECT_TRUE(HiddenFiles(folder / "output").empty());
}

TEST_F(PackageRowEditTest, WhatAKilledWindowKeptGoesAtTheNextChangeAndTheCommandKeepsNothing)
{
    {
        PackageRowEdit window(Layout(), PackageRowEdit::UndoFiles::Keep);
        ASSERT_EQ(window.Replace("甲店", "本店", {}).Status, Outcome::Changed);
        // The copies are saved under names without a leading dot, so that they outlive the editor
        // and HiddenFiles does not list them.
        for (const std::string& name : HiddenFiles(folder / "output"))
            fs::copy_file(folder / "output" / name, folder / "output" / ("kept-" + name));
    }
    // An editor that ends normally takes its kept copies with it.
    EXPECT_TRUE(HiddenFiles(folder / "output").empty());
    // Putting one copy back under its hidden name gives the state a killed window leaves, since
    // its cleanup never ran.
    fs::rename(folder / "output/kept-.1.csv.before", folder / "output" / ".1.csv.before");
    PackageRowEdit command(Layout(), PackageRowEdit::UndoFiles::None);
    ASSERT_EQ(command.Replace("本店", "我店", {}).Status, Outcome::Changed);
    // The command keeps no copies itself but still has to clear away the one it found, which
    // belongs to an older state of the file.
    EXPECT_TRUE(HiddenFiles(folder / "output").empty());
    EXPECT_FALSE(command.CanUndo());
}

// A file that cannot be written anew leaves every file as it was, those written before it too.
TEST_F(PackageRowEditTest, AFileThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    ItemRowValues large = Item("甲店 大");
    // Four rows of 64 KiB text, twice that in UTF-16, make 2.csv far larger than 1.csv.
    large.Description = std::string(64 * 1024, 'd');
    for (int row = 0; row < 4; ++row)
        Append("2.csv", large);
    const std::string one = FileBytes(PackagePath("1.csv"));
    const std::string two = FileBytes(PackagePath("2.csv"));
    PackageRowEdit edit(Layout(), PackageRowEdit::UndoFiles::Keep);
    PackageRowEdit::Result result;
    {
        // The limit lies 4096 bytes above the size of 1.csv, so that file can be written anew
        // while the larger 2.csv cannot. The block ends the limit before the files are checked.
        const FullDisk disk(static_cast<rlim_t>(one.size() + 4096));
        result = edit.Replace("甲店", "本店", {});
    }
    EXPECT_EQ(result.Status, Outcome::NotWritten);
    EXPECT_EQ(result.Named, std::vector<std::string>{"2.csv"});
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), one);
    EXPECT_EQ(FileBytes(PackagePath("2.csv")), two);
    // Nothing was changed in the end, so there is nothing to undo.
    EXPECT_FALSE(edit.CanUndo());
    // Other hidden files may remain, but none belonging to a package file, neither a kept copy nor
    // a half-written one.
    for (const std::string& name : HiddenFiles(folder / "output"))
        EXPECT_EQ(name.find(".csv"), std::string::npos) << name;
}

} // namespace
