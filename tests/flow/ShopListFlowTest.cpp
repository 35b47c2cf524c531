// The shop list, driven as its dialog drives it: the shop page in a fake browser, the list pages
// fetched by the worker from the demo marketplace's demo shop (12 items, 5 to a page).

#include "ListFlowBenches.h"

#include "batch/ListBounds.h"
#include "extract/PageFetcher.h"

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
