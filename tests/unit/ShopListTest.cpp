// The rules of the shop list: which page a shop address loads, the list address the shop page
// names, how a list page is read item by item, the list file, and which entries are downloaded.

#include "TempFolder.h"

#include "batch/BatchList.h"
#include "batch/DownloadLog.h"
#include "batch/DownloadedAddresses.h"
#include "batch/ListBounds.h"
#include "batch/ShopListFile.h"
#include "batch/ShopListPageScan.h"
#include "batch/ShopListRules.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

namespace {

std::string Gbk(const std::string& utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

struct ShopAddressCase
{
    const char* Name;
    const char* Entered;
    const char* Base;     // empty: not a shop of the market or the mall
    const char* ShopPage; // the page loaded
};

class ShopAddressTest : public ::testing::TestWithParam<ShopAddressCase>
{
};

TEST_P(ShopAddressTest, GivesTheBaseAndThePageToLoad)
{
    const ShopAddressCase& c = GetParam();
    const std::string base = ShopListRules::ShopBase(c.Entered, MarketSettings());
    EXPECT_EQ(base, c.Base);
    if (!base.empty()) {
        EXPECT_EQ(ShopListRules::ShopPageAddress(c.Entered, base), c.ShopPage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShopAddressTest,
    ::testing::Values(ShopAddressCase{"market", "http://shop1.taobao.com/shop/view.htm?x=1",
                                      "http://shop1.taobao.com",
                                      "http://shop1.taobao.com/?browseType=&search=y"},
                      ShopAddressCase{"mall", "https://brand.tmall.com/", "https://brand.tmall.com",
                                      "https://brand.tmall.com/?browseType=&search=y"},
                      ShopAddressCase{"category", "http://shop1.taobao.com/category-12.htm?s=1",
                                      "http://shop1.taobao.com",
                                      "http://shop1.taobao.com/category-12.htm?s=1"},
                      ShopAddressCase{"otherSite", "http://shop.example.com/", "", ""},
                      ShopAddressCase{"domainAtTheStart", "taobao.com/shop", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ShopListRulesTest, ListAddressIsTheValueJoinedToTheBase)
{
    const std::string page = "<div><input id=\"J_ShopAsynSearchURL\" type=\"hidden\" "
                             "value=\"/i/asynSearch.htm?mid=w-2&amp;wid=2&amp;search=y\" "
                             "name=\"asynSearchURL\"></div>";
    EXPECT_EQ(ShopListRules::ListAddress(page, "http://s.taobao.com"),
              "http://s.taobao.com/i/asynSearch.htm?mid=w-2&wid=2&search=y");
    EXPECT_EQ(ShopListRules::ListAddress("<div>loading</div>", "http://s.taobao.com"), "");
    // A page names a path on its shop's host, never another host.
    for (const char* value : {"//evil.example/l", "@evil.example/l", ".evil.example/l"})
        EXPECT_EQ(ShopListRules::ListAddress(std::string("J_ShopAsynSearchURL value=\"") + value +
                                                 "\" name=x",
                                             "http://s.taobao.com"),
                  "")
            << value;
    // A value that never ends is not an address yet.
    EXPECT_EQ(ShopListRules::ListAddress("J_ShopAsynSearchURL value=\"/i/asynSearch.htm",
                                         "http://s.taobao.com"),
              "");
    EXPECT_EQ(ShopListRules::ListPageAddress("http://s/l?a=1", 1), "http://s/l?a=1");
    EXPECT_EQ(ShopListRules::ListPageAddress("http://s/l?a=1", 7), "http://s/l?a=1&pageNum=7");
}

// One list item as the asynchronous search writes it, up to its title's end.
std::string ItemHead(const std::string& id, const std::string& title)
{
    return "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"//item.taobao.com/"
           "item.htm?id=" +
           id + "\\\" target=\\\"_blank\\\">" + title;
}

std::string ListItem(const std::string& id, const std::string& title, const char* end = "</a>")
{
    return ItemHead(id, title) + end + "</dd>\n";
}

std::vector<std::string> ScanTitles(const std::string& page, ShopListPageScan::Step& last)
{
    ShopListPageScan scan(page);
    std::vector<std::string> titles;
    ShopListItem item;
    while ((last = scan.Next(item)) == ShopListPageScan::Step::Item)
        titles.push_back(CodePage::GbkToUtf8(item.Title) + "|" + item.Link);
    return titles;
}

struct ListPageCase
{
    const char* Name;
    std::string Page;
    std::vector<std::string> Items;
    ShopListPageScan::Step End;
};

class ListPageScanTest : public ::testing::TestWithParam<ListPageCase>
{
};

TEST_P(ListPageScanTest, ReadsTheItemsOfThePage)
{
    ShopListPageScan::Step last{};
    EXPECT_EQ(ScanTitles(GetParam().Page, last), GetParam().Items);
    EXPECT_EQ(last, GetParam().End);
}

const std::string Pager = Gbk("<div class=\\\"pagination\\\">共3页 到第<input>页</div>");
using Step = ShopListPageScan::Step;
const std::string LinkHead = "//item.taobao.com/item.htm?id=";
// An item id that makes the item's link exactly as long as a link may be.
const std::string LongestId(ListBounds::PieceBytes - LinkHead.size(), '7');
const std::string LongestTitle(ListBounds::PieceBytes, 't');

INSTANTIATE_TEST_SUITE_P(
    Pages, ListPageScanTest,
    ::testing::Values(
        ListPageCase{"itemsBeforeThePagerOnly",
                     Gbk("<div>") + ListItem("1", Gbk("红裙")) + ListItem("2", "B") + Pager +
                         ListItem("3", Gbk("推荐")),
                     {"红裙|//item.taobao.com/item.htm?id=1", "B|//item.taobao.com/item.htm?id=2"},
                     Step::PageEnded},
        ListPageCase{"noPagerNoCutOff",
                     ListItem("1", "A", "</A>") + ListItem("2", "B", "</A>"),
                     {"A|//item.taobao.com/item.htm?id=1", "B|//item.taobao.com/item.htm?id=2"},
                     Step::PageEnded},
        // An upper-case end tag anywhere further on is taken before a nearer lower-case one.
        ListPageCase{"upperCaseEndTagFurtherOnWins",
                     ListItem("1", "A") + ListItem("2", "B", "</A>") + ListItem("3", "C"),
                     {"A</a></dd>\n" + ItemHead("2", "B") + "|//item.taobao.com/item.htm?id=1",
                      "B|//item.taobao.com/item.htm?id=2", "C|//item.taobao.com/item.htm?id=3"},
                     Step::PageEnded},
        ListPageCase{"markersCloserThanTheStepGiveOneItem",
                     "item-name" + ListItem("1", "A"),
                     {"A|//item.taobao.com/item.htm?id=1"},
                     Step::PageEnded},
        ListPageCase{"nothingFoundAfterTheStartEndsTheList",
                     ListItem("1", "A") + Gbk("没找到"),
                     {},
                     Step::ListEnded},
        ListPageCase{"nothingFoundAtTheStartDoesNot",
                     Gbk("没找到") + ListItem("1", "A"),
                     {"A|//item.taobao.com/item.htm?id=1"},
                     Step::PageEnded},
        // A page may not write records of the list file, not even by nesting its separators.
        ListPageCase{"separatorsOfTheListFileAreTakenOut",
                     ListItem("1", "a**##b*@##c@#"),
                     {"abc|//item.taobao.com/item.htm?id=1"},
                     Step::PageEnded},
        ListPageCase{"characterReferencesOfTheTitleAreDecoded",
                     ListItem("1", "A&#9;B&amp;C"),
                     {"A\tB&C|//item.taobao.com/item.htm?id=1"},
                     Step::PageEnded},
        ListPageCase{"itemWithoutItsEndTagEndsThePage",
                     ListItem("1", "A") + "<p class=\\\"item-name\\\"><a href=\\\"//x\\\">",
                     {"A|//item.taobao.com/item.htm?id=1"},
                     Step::PageEnded},
        ListPageCase{"longestTitleAndLinkAreListed",
                     ListItem(LongestId, LongestTitle),
                     {LongestTitle + "|" + LinkHead + LongestId},
                     Step::PageEnded},
        // The items after an item that is too long are read on.
        ListPageCase{"itemWithALongerTitleIsPassedOver",
                     ListItem("1", LongestTitle + "t") + ListItem("2", "B"),
                     {"B|//item.taobao.com/item.htm?id=2"},
                     Step::PageEnded},
        ListPageCase{"itemWithALongerLinkIsPassedOver",
                     ListItem(LongestId + "7", "A") + ListItem("2", "B"),
                     {"B|//item.taobao.com/item.htm?id=2"},
                     Step::PageEnded}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ShopListPageScanTest, PageGivesNoMoreItemsThanAPageMayHold)
{
    std::string page;
    for (int id = 1; id <= ListBounds::ItemsPerPage + 1; ++id)
        page += ListItem(std::to_string(id), "T");
    ShopListPageScan::Step last{};
    const std::vector<std::string> items = ScanTitles(page, last);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(ListBounds::ItemsPerPage));
    EXPECT_EQ(items.back(), "T|//item.taobao.com/item.htm?id=200");
    EXPECT_EQ(last, Step::PageEnded);
}

// "item-name" every 50 bytes and one end tag at the end of the page: every item's title runs to
// the end. Only the items whose titles are short enough are listed: the last 41 of the page.
TEST(ShopListPageScanTest, TitlesThatAllRunToTheEndOfThePageAreNotListed)
{
    const std::string chunk = "<a class=item-name href=\\\"//i.taobao.com/?id=1\\\">T";
    ASSERT_EQ(chunk.size(), 50u);
    std::string page;
    for (int i = 0; i < 4000; ++i)
        page += chunk;
    page += "</a>";
    ShopListPageScan::Step last{};
    const std::vector<std::string> items = ScanTitles(page, last);
    EXPECT_EQ(items.size(), 41u);
    EXPECT_EQ(items.back(), "T|//i.taobao.com/?id=1");
    EXPECT_EQ(last, Step::PageEnded);
}

TEST(DownloadedAddressesTest, WholeEntriesOnlyWithOrWithoutTheScheme)
{
    const DownloadedAddresses log("http://item.taobao.com/item.htm?id=12;//item.taobao.com/"
                                  "item.htm?id=7;http://item.taobao.com/item.htm?id=8");
    EXPECT_TRUE(log.Contains("http://item.taobao.com/item.htm?id=12"));
    EXPECT_TRUE(log.Contains("//item.taobao.com/item.htm?id=12"));
    EXPECT_TRUE(log.Contains("//item.taobao.com/item.htm?id=7"));
    EXPECT_FALSE(log.Contains("http://item.taobao.com/item.htm?id=1"));
    EXPECT_FALSE(log.Contains("item.taobao.com/item.htm?id=12"));
    EXPECT_FALSE(log.Contains(""));
    // The last entry lost its ";" in a crash.
    EXPECT_FALSE(log.Contains("http://item.taobao.com/item.htm?id=8"));
}

// An address holding ";" is logged with "%3B" in its place: it is found as a whole, and neither
// it nor any part of it names another item.
TEST(DownloadedAddressesTest, SemicolonInAnAddressNeverSplitsAnEntry)
{
    const std::string poisoned = "http://item.taobao.com/item.htm?id=1;http://item.taobao.com/"
                                 "item.htm?id=2";
    const DownloadedAddresses log(DownloadedAddresses::EntryOf(poisoned) + ";");
    EXPECT_TRUE(log.Contains(poisoned));
    EXPECT_FALSE(log.Contains("http://item.taobao.com/item.htm?id=2"));
    EXPECT_FALSE(log.Contains("http://item.taobao.com/item.htm?id=1"));
    // What an older log made of such an address is two entries, and the address is neither.
    EXPECT_FALSE(DownloadedAddresses(poisoned + ";").Contains(poisoned));
}

// The substitution may make a separator of what a page wrote ("*//" becomes "*##").
TEST(ShopListFileTest, SubstitutionMakesNoSeparator)
{
    TempFolder folder;
    const MarketSettings market;
    const ShopListFile file((folder / "historylist2.txt").string(), market);
    ASSERT_TRUE(file.Append({{"A", "//item.taobao.com/item.htm?id=1*//x@//y"}, {"B", "//b"}}));
    const std::vector<ListRecord> records = ListFile::Records(file.Read());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Address, "##item.taobao.com/item.htm?id=1#x#y");
    EXPECT_EQ(records[1].Title, "B");
}

TEST(ShopListFileTest, RecordsReadBackWithTheSubstitutionUndoneAndTabsAsSlashes)
{
    TempFolder folder;
    const MarketSettings market;
    const ShopListFile file((folder / "historylist2.txt").string(), market);
    EXPECT_EQ(file.Read(), "");
    // An address holding the second sequence reads back with the first in its place.
    ASSERT_TRUE(file.Append({{Gbk("红色&#9;长裙"), "//item.taobao.com/item.htm?id=1"},
                             {"B", "//item.taobao.com/item.htm?id=2##x"}}));
    EXPECT_EQ(file.Read(), Gbk("红色&#9;长裙") + "*###item.taobao.com/item.htm?id=1@#"
                                                 "B*###item.taobao.com/item.htm?id=2##x@#");

    BatchList list;
    ASSERT_EQ(list.AppendListRecords(file.Read(), market,
                                     DownloadedAddresses("http://item.taobao.com/item.htm?id=1;")),
              2);
    EXPECT_EQ(list.At(0).Title, Gbk("红色/长裙"));
    EXPECT_EQ(list.At(0).Address, "//item.taobao.com/item.htm?id=1");
    EXPECT_EQ(list.At(0).State, EntryState::Downloaded);
    EXPECT_EQ(list.At(1).Address, "//item.taobao.com/item.htm?id=2//x");
    EXPECT_TRUE(file.Remove());
}

} // namespace
