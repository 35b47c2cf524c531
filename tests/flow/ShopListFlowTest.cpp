// The shop list, driven as its dialog drives it: the shop page in a fake browser, the list pages
// fetched by the worker from the demo marketplace's demo shop (12 items, 5 to a page).

#include "ListFlowBenches.h"

#include "batch/ListBounds.h"
#include "batch/ShopListFile.h"
#include "batch/ShopListPageScan.h"
#include "platform/PageFetcher.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ListFlowBenches;
using namespace std::chrono_literals;

class ShopListFlowTest : public ::testing::Test, protected ShopListBench
{
};

TEST_F(ShopListFlowTest, ShopIsListedPageByPageIntoTheBatchAndTheListFile)
{
    // Item 2 was downloaded before.
    ItemPages::WriteFile(bench.work / "history2.txt", "http://item.taobao.com/item.htm?id=2;");
    flow.PrepareList();
    flow.OnSync();
    EXPECT_FALSE(view.Ready);
    ASSERT_TRUE(WaitFor(ended));

    EXPECT_TRUE(browser.Silent());
    EXPECT_EQ(browser.Navigations(), std::vector<QString>{ShopPage});
    ASSERT_EQ(view.Rows.size(), 12u);
    EXPECT_EQ(bench.batch.Size(), 12u);
    EXPECT_EQ(view.Count, 12);
    EXPECT_NE(view.Rows[1].find("|http://item.taobao.com/item.htm?id=2|已下载"), std::string::npos);
    EXPECT_EQ(view.Rows[0].find("已下载"), std::string::npos);
    EXPECT_EQ(bench.batch.At(1).State, EntryState::Downloaded);
    EXPECT_EQ(view.Statuses, (std::vector<std::string>{"正在同步地第1页宝贝到本地,请稍候!",
                                                       "正在同步地第2页宝贝到本地,请稍候!",
                                                       "正在同步地第3页宝贝到本地,请稍候!",
                                                       "正在同步地第4页宝贝到本地,请稍候!",
                                                       "您可以点批量下载开始下载!"}));
    EXPECT_TRUE(view.Ready);

    // The list file holds the links with the substitution; read back they are "//…" entries,
    // and the downloaded one is still recognised.
    const std::string file = ListFile();
    EXPECT_NE(file.find("*###item.taobao.com/item.htm?id=12@#"), std::string::npos);
    flow.PrepareList();
    ASSERT_EQ(view.Rows.size(), 12u);
    EXPECT_NE(view.Rows[1].find("|//item.taobao.com/item.htm?id=2|已下载"), std::string::npos);
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载您的宝贝!");
    EXPECT_EQ(view.StartPage, "1");
}

TEST_F(ShopListFlowTest, LaterStartPageIsTheFirstPageFetched)
{
    view.StartPage = "2";
    flow.OnSync();
    ASSERT_TRUE(WaitFor(ended));
    // Pages 2 and 3: items 6 to 12.
    ASSERT_EQ(view.Rows.size(), 7u);
    EXPECT_EQ(RowsOfItem(6), 1);
    EXPECT_EQ(view.Statuses.front(), "正在同步地第2页宝贝到本地,请稍候!");
}

TEST_F(ShopListFlowTest, PauseStopsAfterThePageAndContinueReadsNothingTwice)
{
    flow.OnSync();
    flow.OnPause();
    EXPECT_TRUE(view.Ready);
    // The page under way is read to its end, then the list stands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.Rows.size() == 5; }, 60000));
    QTest::qWait(100);
    EXPECT_EQ(view.Rows.size(), 5u);
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载!");
    // The status line reads as at the list's end; the count says the list is paused.
    EXPECT_EQ(view.Count, 5);
    EXPECT_TRUE(view.Paused);

    flow.OnContinue();
    EXPECT_FALSE(view.Ready);
    EXPECT_FALSE(view.Paused);
    ASSERT_TRUE(WaitFor(ended));
    EXPECT_EQ(view.Rows.size(), 12u);
    EXPECT_EQ(view.Count, 12);
    EXPECT_FALSE(view.Paused);
    for (int id = 1; id <= 12; ++id)
        EXPECT_EQ(RowsOfItem(id), 1) << id;
}

// A list address whose every page number answers the same page (a "#" fragment does that) ends
// at the first page that repeats the one before: nothing is listed twice, and the list ends. The
// list's markup escapes its quotes, as a list page written by a script does.
// "下载店铺" chosen again while the list fills, or while it stands paused, leaves it going.
TEST_F(ShopListFlowTest, PreparingAgainLeavesASynchronisationGoing)
{
    flow.OnSync();
    flow.PrepareList();
    flow.OnPause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.Rows.size() == 5; }, 60000));
    flow.PrepareList();
    EXPECT_EQ(view.Rows.size(), 5u);

    flow.OnContinue();
    ASSERT_TRUE(WaitFor(ended));
    EXPECT_EQ(view.Rows.size(), 12u);
}

TEST_F(ShopListFlowTest, PageRepeatingThePageBeforeEndsTheList)
{
    std::string items;
    for (int id = 1; id <= 3; ++id)
        items += "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"//item.taobao.com/"
                 "item.htm?id=" +
                 std::to_string(id) + "\\\">K" + std::to_string(id) + "</a></dd>\n";
    const std::string page = "<html><body>" + items + CodePage::Utf8ToGbk("共9页，到第") +
                             "<input name=\"pageNum\">" + "</body></html>";
    for (const char* number : {"", "&pageNum=2", "&pageNum=3", "&pageNum=4"})
        market.Serve(std::string("shopsearch.taobao.com/i/same.htm?mid=1") + number, page);
    ServeShopPage("/i/same.htm?mid=1");

    flow.OnSync();
    ASSERT_TRUE(WaitFor(ended));

    EXPECT_EQ(view.Rows.size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(RowsOfItem(id), 1) << id;
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载!");
    EXPECT_TRUE(view.Ready);
    EXPECT_FALSE(view.Paused);
}

// A list whose pages never end, each with items of its own, is read no further than the page
// limit: the synchronisation stops there and says so, with every item read so far listed.
TEST_F(ShopListFlowTest, ListThatNeverEndsStopsAtThePageLimit)
{
    const int pages = ListBounds::PageLimit + 5;
    for (int number = 1; number <= pages; ++number) {
        const std::string item =
            "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" href=\\\"//item.taobao.com/"
            "item.htm?id=" +
            std::to_string(number) + "\\\">K</a></dd>\n";
        const std::string page = "<html><body>" + item + CodePage::Utf8ToGbk("共9999页，到第") +
                                 "<input name=\"pageNum\"></body></html>";
        market.Serve("shopsearch.taobao.com/i/endless.htm?mid=1" +
                         (number == 1 ? std::string() : "&pageNum=" + std::to_string(number)),
                     page);
    }
    ServeShopPage("/i/endless.htm?mid=1");

    flow.OnSync();
    ASSERT_TRUE(WaitFor(ended));

    EXPECT_EQ(view.LastStatus(), "宝贝列表超过1000页,同步已停止");
    EXPECT_EQ(view.Rows.size(), static_cast<std::size_t>(ListBounds::PageLimit));
    EXPECT_EQ(RowsOfItem(ListBounds::PageLimit + 1), 0);
    const auto requests = market.Requests();
    EXPECT_EQ(requests.count("http://shopsearch.taobao.com/i/endless.htm?mid=1&pageNum=" +
                             std::to_string(pages)),
              0u);
}

TEST_F(ShopListFlowTest, PageThatCannotBeHadStopsTheListAndContinueFetchesItAgain)
{
    ServeShopPage("/i/asynSearch.htm?mid=w-1&amp;search=y&amp;demo-fault=500");
    flow.OnSync();
    ASSERT_TRUE(WaitFor(failed));
    EXPECT_EQ(failed.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(view.LastStatus(), "第1页宝贝列表打开失败,请点继续搜索重试");
    // Every attempt showed while the retries went on.
    for (int attempt = 2; attempt <= PageFetcher::Attempts; ++attempt)
        EXPECT_NE(std::find(view.Statuses.begin(), view.Statuses.end(),
                            "第" + std::to_string(attempt) +
                                "次尝试打开第1页宝贝列表(上次失败: 服务器返回错误)"),
                  view.Statuses.end())
            << attempt;
    EXPECT_TRUE(view.Ready);
    EXPECT_TRUE(view.Rows.empty());

    flow.OnContinue();
    ASSERT_TRUE(WaitFor(failed));
    EXPECT_EQ(failed.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(ended.count(), 0);
}

// A list of its own: pages 1 to 4 list three items each (page 2 only when served), page 5 says
// there is nothing more.
class OwnListTest : public ShopListFlowTest
{
protected:
    static constexpr const char* ListPath = "shopsearch.taobao.com/i/own.htm?mid=1";

    OwnListTest()
    {
        for (int number : {1, 3, 4, 5})
            ServePage(number);
        ServeShopPage("/i/own.htm?mid=1");
    }

    static std::string Address(int number)
    {
        return std::string(ListPath) +
               (number == 1 ? std::string() : "&pageNum=" + std::to_string(number));
    }
    void ServePage(int number) const
    {
        std::string items;
        if (number < 5)
            for (int id = number * 10 + 1; id <= number * 10 + 3; ++id)
                items += "<dd class=\\\"detail\\\"><a class=\\\"item-name\\\" "
                         "href=\\\"//item.taobao.com/item.htm?id=" +
                         std::to_string(id) + "\\\">K" + std::to_string(id) + "</a></dd>\n";
        const std::string end = number < 5 ? "" : CodePage::Utf8ToGbk("没找到");
        market.Serve(Address(number), "<html><body>" + items + end +
                                          CodePage::Utf8ToGbk("共9页，到第") +
                                          "<input name=\"pageNum\"></body></html>");
    }
    std::vector<std::string> RowsOfPages(std::initializer_list<int> numbers) const
    {
        std::vector<std::string> rows;
        for (int number : numbers)
            for (int id = number * 10 + 1; id <= number * 10 + 3; ++id)
                rows.push_back("K" + std::to_string(id) +
                               "|http://item.taobao.com/item.htm?id=" + std::to_string(id));
        return rows;
    }
    static std::string Syncing(int number)
    {
        return "正在同步地第" + std::to_string(number) + "页宝贝到本地,请稍候!";
    }
};

// Pages answer in whatever order, yet the list takes them one after another: a page that answers
// late holds back the pages after it, whose rows, records and status lines come after its own.
class LatePageTest : public OwnListTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LatePageTest, ListIsThatOfPagesReadOneAfterAnother)
{
    ServePage(2);
    market.Delay("http://" + Address(GetParam()), 300ms);
    ASSERT_TRUE(ListAll());

    EXPECT_EQ(view.Rows, RowsOfPages({1, 2, 3, 4}));
    EXPECT_EQ(view.Statuses,
              (std::vector<std::string>{Syncing(1), Syncing(2), Syncing(3), Syncing(4), Syncing(5),
                                        "您可以点批量下载开始下载!"}));
    // The list file as the pages written one after another write it.
    const ShopListFile oneAfterAnother((bench.work / "one-after-another.txt").string(),
                                       bench.market);
    for (int number : {1, 2, 3, 4}) {
        std::vector<ShopListItem> items;
        for (int id = number * 10 + 1; id <= number * 10 + 3; ++id)
            items.push_back(
                {"K" + std::to_string(id), "//item.taobao.com/item.htm?id=" + std::to_string(id)});
        ASSERT_TRUE(oneAfterAnother.Append(items));
    }
    EXPECT_EQ(ListFile(), oneAfterAnother.Read());
}

INSTANTIATE_TEST_SUITE_P(Pages, LatePageTest, ::testing::Values(1, 2, 4, 5),
                         [](const auto& info) { return "page" + std::to_string(info.param); });

// A page that cannot be had stops the list at it though the pages after it came: none of their
// items is listed, and its attempts show after the pages before it. Continuing reads it and goes
// on.
TEST_F(OwnListTest, PagesAfterOneThatCannotBeHadReachNothing)
{
    flow.OnSync();
    ASSERT_TRUE(WaitFor(failed));
    EXPECT_EQ(failed.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(view.Rows, RowsOfPages({1}));
    std::vector<std::string> statuses{Syncing(1), Syncing(2)};
    for (int attempt = 2; attempt <= PageFetcher::Attempts; ++attempt)
        statuses.push_back("第" + std::to_string(attempt) +
                           "次尝试打开第2页宝贝列表(上次失败: 服务器返回错误)");
    statuses.push_back("第2页宝贝列表打开失败,请点继续搜索重试");
    EXPECT_EQ(view.Statuses, statuses);

    ServePage(2);
    flow.OnContinue();
    ASSERT_TRUE(WaitFor(ended));
    EXPECT_EQ(view.Rows, RowsOfPages({1, 2, 3, 4}));
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载!");
}

TEST_F(ShopListFlowTest, ShopPageWithoutItsListIsSaidAndStillPolled)
{
    timing.Set = 20ms;
    DocumentSnapshot closed;
    closed.BodyHtml = "<div>closed</div>";
    browser.Serve(ShopPage, closed);
    flow.OnSync();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.LastStatus() == "店铺页面中没有找到宝贝列表,请检查店铺地址"; }, 10000));
    // The list address arrives late: the list is read all the same.
    ServeShopPage("/i/asynSearch.htm?mid=w-1&amp;search=y");
    browser.Complete();
    ASSERT_TRUE(WaitFor(ended));
    EXPECT_EQ(view.Rows.size(), 12u);
}

struct RefusedCase
{
    const char* Name;
    const char* Address;
    const char* Message;
};

class RefusedSyncTest : public ShopListFlowTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedSyncTest, LoadsNothingAndSaysWhy)
{
    view.Address = GetParam().Address;
    flow.OnSync();
    EXPECT_EQ(view.Messages, std::vector<std::string>{GetParam().Message});
    EXPECT_TRUE(browser.Navigations().empty());
    QTest::qWait(20);
    EXPECT_TRUE(browser.Navigations().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedSyncTest,
    ::testing::Values(RefusedCase{"emptyAddress", "",
                                  "请填写要下载的店铺地址,然后点同步店铺宝贝列表到本地的按扭!"},
                      RefusedCase{"notAShop", "http://www.example.com/shop",
                                  "请填写淘宝或天猫的店铺地址!"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
