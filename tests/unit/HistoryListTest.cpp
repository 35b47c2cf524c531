// The rules of the archive list: the addresses it uses, how a list page is read item by item,
// the page range, what follows a page's last item, and the list file's records.

#include "ArchiveListPages.h"
#include "TempFolder.h"

#include "batch/ArchiveKey.h"
#include "batch/BatchList.h"
#include "batch/HistoryListPageScan.h"
#include "batch/HistoryListRules.h"
#include "batch/ListBounds.h"
#include "batch/ListFile.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace ArchiveListPages;
using PageEnd = HistoryListRules::PageEnd;

// Literals here are UTF-8 while titles in list records are GBK, so an expected title goes through
// this conversion before it is compared byte by byte.
std::string Gbk(const std::string& utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

// Drains a scan into a vector by calling Next until it returns false. Page and market settings
// both outlive the scan, and one ListRecord is reused and copied on each round.
std::vector<ListRecord> ReadAll(const std::string& page)
{
    const MarketSettings market;
    HistoryListPageScan scan(page, market);
    std::vector<ListRecord> items;
    ListRecord item;
    while (scan.Next(item))
        items.push_back(item);
    return items;
}

// Key is the expected address of the middle row: the id, then "&" and the picture path when a
// picture was taken. Id 2 with picture 12/T1b gives "2&12/T1b", without a picture just "2".
struct ItemCase
{
    const char* Name;
    Row Item;
    const char* Title; // UTF-8
    const char* Key;
};

class HistoryItemTest : public ::testing::TestWithParam<ItemCase>
{
};

// Each row stands between two rows with pictures, so a picture of a neighbour is never taken.
TEST_P(HistoryItemTest, RowGivesTheBareTitleAndTheArchiveKey)
{
    const ItemCase& c = GetParam();
    const std::vector<ListRecord> items =
        ReadAll(ListPage(1,
                         {{"1", "前", true, Picture::Before, "3/T1a"},
                          c.Item,
                          {"3", "后", true, Picture::Before, "4/T1c"}},
                         false));
    // ASSERT, not EXPECT, because the lines below index up to items[2].
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Title, Gbk(c.Title));
    EXPECT_EQ(items[1].Address, c.Key);
    // The neighbours must keep their own pictures too, so a picture is neither borrowed by the
    // middle row nor lost from the rows around it.
    EXPECT_EQ(items[0].Address, "1&3/T1a");
    EXPECT_EQ(items[2].Address, "3&4/T1c");
}

// The separators are "*#" and "@#". In "a**##b*@##c@@##" removing the inner pair of "**##" leaves
// "*#", of "*@##" leaves "*#" and of "@@##" leaves "@#", so a single pass would still leave
// separators in the title. A picture after the description link gives the bare id, as if there
// were none.
INSTANTIATE_TEST_SUITE_P(
    Rows, HistoryItemTest,
    ::testing::Values(
        ItemCase{"quotedTitle",
                 {"2", "春季 新款 长裙", true, Picture::Before, "12/T1b"},
                 "春季 新款 长裙",
                 "2&12/T1b"},
        ItemCase{"unquotedTitle",
                 {"2", "春季新款长裙", false, Picture::Before, "2/T1b"},
                 "春季新款长裙",
                 "2&2/T1b"},
        ItemCase{"characterReferencesOfTheTitleAreDecoded",
                 {"2", "引号&quot;双&quot; 和号&amp;符号", true, Picture::Missing},
                 "引号\"双\" 和号&符号",
                 "2"},
        ItemCase{"pictureAfterTheDescriptionLink", {"2", "裙", true, Picture::After}, "裙", "2"},
        ItemCase{"noPicture", {"2", "裙", true, Picture::Missing}, "裙", "2"},
        ItemCase{"separatorsOfTheListFile", {"2", "a*#b@#c", true, Picture::Missing}, "abc", "2"},
        // Taking one separator out must not join the bytes around it into another.
        ItemCase{"separatorsInsideSeparators",
                 {"2", "a**##b*@##c@@##", true, Picture::Missing},
                 "abc",
                 "2"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A row with a piece longer than a list holds, or whose link names no archive id (digits only:
// the id must not reach other pages of the archive host), is passed over.
TEST(HistoryListPageScanTest, RowThatCannotBeListedIsPassedOver)
{
    // One byte over the limit, and made of digits so that it would pass as an archive id: only its
    // length can get the row refused.
    const std::string tooLong(ListBounds::PieceBytes + 1, '7');
    // In order: title too long, id too long, picture path too long, an id that climbs to another
    // folder, and an id that carries a query.
    const Row rows[] = {
        {"2", tooLong},
        {tooLong, "裙"},
        {"2", "裙", true, Picture::Before, "1/" + tooLong},
        {"../../auction/sell", "裙"},
        {"2?x=1", "裙"},
    };
    // The refused row stands between two good ones, so the scan has to go on after it instead of
    // ending the page there.
    for (const Row& row : rows) {
        const std::vector<ListRecord> items =
            ReadAll(ListPage(1, {{"1", "前", true, Picture::Missing}, row, {"3", "后"}}, false));
        // The message prints sizes, not text, because the long pieces would flood the output; the
        // size pair still tells the rows apart.
        ASSERT_EQ(items.size(), 2u) << row.Id.size() << " " << row.Title.size();
        EXPECT_EQ(items[0].Address, "1");
        // Row 3 names no picture of its own, so the path 1/T1pic comes from the defaults of Row.
        EXPECT_EQ(items[1].Address, "3&1/T1pic");
    }
    // A title 20 bytes below the limit has to come back whole, not shortened. The at(0) call
    // throws on an empty list, which fails the test instead of reading past the end.
    const std::string longest(ListBounds::PieceBytes - 20, '7');
    EXPECT_EQ(ReadAll(ListPage(1, {{"4", longest}}, false)).at(0).Title, longest);
}

TEST(HistoryListPageScanTest, PageGivesNoMoreItemsThanAPageMayHold)
{
    // Ids count up from 1, one row more than the limit, so the position of a row can be read from
    // its address.
    std::vector<Row> rows;
    for (int id = 1; id <= ListBounds::ItemsPerPage + 1; ++id)
        rows.push_back({std::to_string(id), "a", true, Picture::Missing});
    const std::vector<ListRecord> items = ReadAll(ListPage(1, rows, true));
    ASSERT_EQ(items.size(), static_cast<std::size_t>(ListBounds::ItemsPerPage));
    // The surplus row is dropped from the end. As ids start at 1, this literal also pins
    // ItemsPerPage to 200 and has to change along with it.
    EXPECT_EQ(items.back().Address, "200");
}

// Rows every 128 bytes, each showing a picture whose path runs to the page's one ".jpg_sum.jpg"
// and "=desc" at its end: only the last 16 rows, whose paths are short enough, are listed.
TEST(HistoryListPageScanTest, PicturePathsThatAllRunToTheEndOfThePageAreNotListed)
{
    // Must stay within 128 bytes: the padding below is 128 minus its size, and that unsigned
    // subtraction would wrap round for a longer row. It has 124 bytes now, so four "p" fill it up.
    const std::string row = "<tr class=\"with-sid\"><a title=\"T\" href=\"http://upload.taobao.com/"
                            "auction/item_detail-0dbh-1.jhtml\"><img src=\"/bao/uploaded/i";
    // The filler moves the first row to byte 2000, since rows before that offset are not read as
    // items.
    std::string page = std::string(2000, 'm');
    for (int i = 0; i < 2000; ++i)
        page += row + std::string(128 - row.size(), 'p');
    page += ".jpg_sum.jpg =desc";
    const std::vector<ListRecord> items = ReadAll(page);
    // Each row further from the end has a path 128 bytes longer, so the limit on a piece is
    // crossed once, and the rows before that point are all too long.
    EXPECT_EQ(items.size(), 16u);
    // The 2 extra bytes are the id "1" and the "&" in front of the picture path.
    for (const ListRecord& item : items)
        EXPECT_LE(item.Address.size(), ListBounds::PieceBytes + 2);
}

// The row does have a picture before its link, yet the address is the bare id once the "=desc"
// mark is gone: the picture is only taken together with that mark.
TEST(HistoryListPageScanTest, RowWithoutADescriptionLinkHasNoPicture)
{
    std::string page = ListPage(1, {{"7", "裙", true, Picture::Before}}, false);
    // The replacement has the same length, so no other offset in the page moves. If ListPage
    // stopped writing "=desc", find would give npos and replace would throw.
    page.replace(page.find("=desc"), 5, "=info");
    const std::vector<ListRecord> items = ReadAll(page);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Address, "7");
}

// The spaces make the page longer than 2000 bytes, so the empty result comes from the row standing
// at byte 0 and not from the page being short.
TEST(HistoryListPageScanTest, RowsBeforeByte2000AreNotItems)
{
    const std::string row = Gbk(RowHtml({"9", "early"}));
    EXPECT_TRUE(ReadAll(row + std::string(2000, ' ') + "版权所有").empty());
}

// Number is the expected result. The value 5 passed to PageNumber is what comes back when no
// usable pager is found, so 5 marks a fallback and any other number a real reading.
struct PagerCase
{
    const char* Name;
    std::string Page;
    int Number; // with 5 as the page number known before
};

class PagerTest : public ::testing::TestWithParam<PagerCase>
{
};

TEST_P(PagerTest, PageNumberComesFromThePagerOrStaysAsItWas)
{
    const MarketSettings market;
    EXPECT_EQ(HistoryListPageScan(GetParam().Page, market).PageNumber(5), GetParam().Number);
}

// The two hand-written pagers fail for one reason each: "x1" stands behind 300 blanks, far enough
// in but not a number, while "7" is a good number that stands too early in the page.
INSTANTIATE_TEST_SUITE_P(
    Pagers, PagerTest,
    ::testing::Values(
        PagerCase{"pager", ListPage(3, {{"1", "a"}}, true), 3},
        PagerCase{"noPager", ListPage(0, {{"1", "a"}}, false), 5},
        PagerCase{"notANumber",
                  std::string(300, ' ') + "<span class=\"curr-page\"><a class=\"selected\" "
                                          "href=\"javascript:gotoPage('x1')\">",
                  5},
        PagerCase{"pagerInTheFirst200Bytes",
                  "<span class=\"curr-page\"><a class=\"selected\" href=\"gotoPage('7')\">", 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HistoryListPageScanTest, PageMarkers)
{
    const MarketSettings market;
    // The last argument asks for the link to a next page. The string is kept in a named variable
    // because the scan over it is used for several checks and its text is cut again below.
    const std::string nextPage = ListPage(1, {{"1", "a"}}, true);
    const HistoryListPageScan scan(nextPage, market);
    EXPECT_TRUE(scan.IsWhole());
    EXPECT_TRUE(scan.HasNextPage());
    EXPECT_FALSE(scan.SaysNothingFound());

    const std::string empty = ListPage(0, {}, false, "<div>没有找到符合条件的宝贝</div>");
    EXPECT_TRUE(HistoryListPageScan(empty, market).SaysNothingFound());
    // At the very first byte the text is no answer of the archive.
    const std::string atStart = Gbk("没有找到符合条件的宝贝") + ListPage(1, {}, false);
    EXPECT_FALSE(HistoryListPageScan(atStart, market).SaysNothingFound());
    // Losing the last 20 bytes stands for a download that broke off; the rows are still there, but
    // the page no longer counts as whole.
    const std::string torn = nextPage.substr(0, nextPage.size() - 20);
    EXPECT_FALSE(HistoryListPageScan(torn, market).IsWhole());
}

// To is the end of the range as text, either a number or the word for "last", and Page is the page
// asked about.
struct RangeCase
{
    const char* Name;
    const char* To; // UTF-8
    int Page;
    bool Within;
};

class RangeTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(RangeTest, PageIsWithinTheRangeOfTo)
{
    EXPECT_EQ(HistoryListRules::WithinRange(GetParam().Page, Gbk(GetParam().To)),
              GetParam().Within);
}

// The end page itself is still inside: 3 of "3" is, 4 is not. Only the exact word for "last" opens
// the range, even for page 9999; with a trailing blank it is neither that word nor a number, and
// page 2 is already outside.
INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest,
                         ::testing::Values(RangeCase{"toTheLast", "最后", 9999, true},
                                           RangeCase{"upToTo", "3", 3, true},
                                           RangeCase{"pastTo", "3", 4, false},
                                           RangeCase{"notANumber", "末页", 2, false},
                                           RangeCase{"lastWithBlank", "最后 ", 2, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The five flags stand in the order of AfterPage's parameters. They are all bool, so a swapped
// pair would compile without a warning.
struct PageEndCase
{
    const char* Name;
    bool HasNext;
    bool NothingFound;
    bool RowsListed;
    bool Paused;
    bool NextWithin;
    PageEnd End;
};

class PageEndTest : public ::testing::TestWithParam<PageEndCase>
{
};

TEST_P(PageEndTest, DecidesWhatFollowsThePage)
{
    const PageEndCase& c = GetParam();
    EXPECT_EQ(HistoryListRules::AfterPage(c.HasNext, c.NothingFound, c.RowsListed, c.Paused,
                                          c.NextWithin),
              c.End);
}

// A pause only matters when there is a page left to fetch: with the next page outside the range, a
// paused run ends as Ready, not Paused. ArchiveEmpty needs the nothing-found text and no listed
// rows.
INSTANTIATE_TEST_SUITE_P(
    Ends, PageEndTest,
    ::testing::Values(
        PageEndCase{"nextPage", true, false, true, false, true, PageEnd::NextPage},
        PageEndCase{"lastPage", false, false, true, false, true, PageEnd::Ready},
        PageEndCase{"emptyArchive", false, true, false, false, true, PageEnd::ArchiveEmpty},
        // Items listed already are never called no items at all.
        PageEndCase{"nothingFoundAfterItems", false, true, true, false, true, PageEnd::Ready},
        PageEndCase{"paused", true, false, true, true, true, PageEnd::Paused},
        PageEndCase{"endOfRange", true, false, true, false, false, PageEnd::Ready},
        PageEndCase{"pausedAtTheEndOfRange", true, false, true, true, false, PageEnd::Ready}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HistoryListRulesTest, AddressesOfTheArchiveAndTheLogin)
{
    const MarketSettings market;
    EXPECT_EQ(HistoryListRules::HistoryPageAddress(market),
              "http://upload.taobao.com/auction/goods/goods_in_history.htm");
    // The return address sits inside a query parameter, so its colon and slashes are
    // percent-encoded.
    EXPECT_EQ(HistoryListRules::LoginPageAddress(market),
              "http://login.taobao.com/member/login.jhtml?f=top&redirectURL="
              "http%3A%2F%2Fwww.taobao.com%2F");
    // Recognised although the query differs from that of LoginPageAddress, so the check cannot be
    // a plain comparison with that address.
    EXPECT_TRUE(
        HistoryListRules::IsLoginPage("http://login.taobao.com/member/login.jhtml?redirectURL=x"));
    // Only the id goes into the address; the picture path after "&" is left out.
    EXPECT_EQ(ArchiveKey::Split("30001&3/T1pic").ItemAddress(market),
              "http://upload.taobao.com/auction/item_detail-0dbh-30001.jhtml");
    // A list file written by someone else: an id that is not digits names no page at all.
    for (const char* key : {"../../auction/sell", "&3/T1pic", "", "30001/../x&3/T1pic", "3 1"})
        EXPECT_EQ(ArchiveKey::Split(key).ItemAddress(market), "") << key;
}

// The key is cut at "&" unless that is its first byte. "&3/T1pic" therefore stays whole as the id,
// which is not made of digits, and so ItemAddress gives no page for it.
TEST(HistoryListRulesTest, ArchiveIdIsTheKeyUpToItsPicture)
{
    const std::pair<const char*, ArchiveKey> cases[] = {
        {"30001&3/T1pic", {"30001", "3/T1pic"}},
        {"30001", {"30001", ""}},
        {"&3/T1pic", {"&3/T1pic", ""}},
        {"30001&", {"30001", ""}},
    };
    for (const auto& [key, expected] : cases) {
        const ArchiveKey split = ArchiveKey::Split(key);
        EXPECT_EQ(split.Id, expected.Id) << key;
        EXPECT_EQ(split.PicturePath, expected.PicturePath) << key;
    }
}

TEST(HistoryListFileTest, RecordsReadBackUnchanged)
{
    TempFolder folder;
    const ListFile file((folder / BatchList::HistoryListFile).string());
    // Nothing has been written yet: a list that does not exist reads as no records.
    EXPECT_TRUE(ListFile::Records(file.Read()).empty());
    // No substitution and no title replacement: the shop list's sequences stay as they are.
    ASSERT_TRUE(file.Append({{Gbk("红色&#9;长裙"), "30001&1/T1##x"}, {"B", "30002"}}));
    // A second call adds behind the records of the first instead of replacing them.
    ASSERT_TRUE(file.Append({{"C", "30003"}}));
    // A record is title, "*#", address, "@#", with nothing between records. The "&#9;" in the
    // title and the "##" in the address contain neither separator and have to survive as they are.
    EXPECT_EQ(file.Read(), Gbk("红色&#9;长裙") + "*#30001&1/T1##x@#B*#30002@#C*#30003@#");
    const std::vector<ListRecord> records = ListFile::Records(file.Read());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Title, Gbk("红色&#9;长裙"));
    EXPECT_EQ(records[0].Address, "30001&1/T1##x");
    EXPECT_EQ(records[2].Address, "30003");
}

// A list file that is a FIFO or a folder is neither waited on nor replaced: it reads as no
// records, and records cannot be written to it.
TEST(HistoryListFileTest, ListThatIsNoFileIsNeitherReadNorWritten)
{
    // The first round makes a FIFO, the second a folder, each at the path where the list would be.
    for (const bool fifo : {true, false}) {
        TempFolder folder;
        const std::string path = (folder / BatchList::HistoryListFile).string();
        // Nobody has the other end of this FIFO open, so a plain blocking open would hang the test
        // here; getting through the calls below is part of the check.
        if (fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(path);
        const ListFile file(path);
        EXPECT_EQ(file.Read(), "");
        EXPECT_FALSE(file.Append({{"A", "30001"}}));
        EXPECT_EQ(ListFile::ReadOrCreate(path), "");
        // Checked last, after Append and ReadOrCreate have both had their chance to put a regular
        // file in its place.
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
    }
}

} // namespace
