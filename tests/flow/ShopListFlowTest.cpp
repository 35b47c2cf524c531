// The shop list, driven as its dialog drives it: the shop page in a fake browser, the list pages
// fetched by the worker from the demo marketplace's demo shop (12 items, 5 to a page).

#include "FakeBrowserControl.h"
#include "FlowTestBench.h"

#include "batch/BatchList.h"
#include "batch/ListBounds.h"
#include "batch/ShopListFlow.h"
#include "batch/ShopListView.h"
#include "extract/PageFetcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QSignalSpy>

namespace {

using namespace FlowTestBench;
using namespace std::chrono_literals;

const QString ShopPage = QStringLiteral("http://shopsearch.taobao.com/?browseType=&search=y");
const std::string ListAddress = "http://shopsearch.taobao.com/i/asynSearch.htm?mid=w-1&search=y";

class RecordingShopView : public ShopListView
{
public:
    void ShowStatus(const std::string& text) override { Statuses.push_back(Utf8(text)); }
    void ShowListedCount(int count, bool paused) override
    {
        Count = count;
        Paused = paused;
    }
    void ShowReady(bool ready) override { Ready = ready; }
    void ClearRows() override { Rows.clear(); }
    void AddRow(const BatchEntry& entry) override
    {
        Rows.push_back(Utf8(entry.Title) + "|" + entry.Address +
                       (entry.State == EntryState::Downloaded ? "|已下载" : ""));
    }
    void MarkRowDownloaded(int row) override { Marked.push_back(row); }
    void ShowMessage(const std::string& text) override { Messages.push_back(Utf8(text)); }
    std::string AddressText() const override { return Address; }
    std::string StartPageText() const override { return StartPage; }
    void SetStartPageText(const std::string& text) override { StartPage = text; }

    std::string LastStatus() const { return Statuses.empty() ? "" : Statuses.back(); }
    static std::string Utf8(const std::string& gbk) { return CodePage::GbkToUtf8(gbk); }

    std::vector<std::string> Statuses;
    std::vector<std::string> Rows;
    std::vector<std::string> Messages;
    std::vector<int> Marked;
    int Count{-1};
    bool Paused{false};
    bool Ready{true};
    std::string Address{"http://shopsearch.taobao.com/shop/view_shop.htm"};
    std::string StartPage{"1"};
};

class ShopListFlowTest : public ::testing::Test
{
protected:
    ShopListFlowTest()
    {
        ServeShopPage("/i/asynSearch.htm?mid=w-1&amp;search=y");
        flow.PrepareList();
    }

    // The shop page as the browser hands it out: "&" in the value written "&amp;".
    void ServeShopPage(const std::string& listPath)
    {
        DocumentSnapshot page;
        page.BodyHtml = "<div class=\"shop\"><input id=\"J_ShopAsynSearchURL\" type=\"hidden\" "
                        "value=\"" +
                        listPath + "\" name=\"asynSearchURL\"></div>";
        browser.Serve(ShopPage, page);
    }

    bool WaitFor(QSignalSpy& spy) { return spy.count() > 0 || spy.wait(60000); }
    std::string ListFile() const { return FileBytes(bench.work / "historylist2.txt"); }
    int RowsOfItem(int id) const
    {
        const std::string address = "http://item.taobao.com/item.htm?id=" + std::to_string(id);
        return static_cast<int>(std::count_if(view.Rows.begin(), view.Rows.end(), [&](auto& row) {
            const std::size_t at = row.find("|" + address);
            const std::size_t end = at + 1 + address.size();
            return at != std::string::npos && (end == row.size() || row[end] == '|');
        }));
    }

    DemoMarketServer market;
    // Outlives the transfers of the workbench, which wait for a worker that was abandoned.
    QuickTiming timing{ShopListFlow::ListAddressNotice};
    Workbench bench{market};
    FakeBrowserControl browser;
    RecordingShopView view;
    ShopListFlow flow{{{bench.batch, bench.market, timing, bench.work.Path().string()},
                       bench.network,
                       bench.transfers},
                      browser,
                      view};
    QSignalSpy ended{&flow, &ShopListFlow::ListEnded};
    QSignalSpy failed{&flow, &ShopListFlow::PageFailed};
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

// A list file that cannot be written is said once; the list still fills on screen.
TEST_F(ShopListFlowTest, ListFileThatCannotBeWrittenIsSaidOnce)
{
    std::filesystem::remove(bench.work / "historylist2.txt");
    std::filesystem::create_directory(bench.work / "historylist2.txt");
    // Not empty, so that a sync that deletes the list file cannot take it away.
    ItemPages::WriteFile(bench.work / "historylist2.txt" / "keep", "");
    flow.OnSync();
    ASSERT_TRUE(WaitFor(ended));
    EXPECT_EQ(view.Rows.size(), 12u);
    EXPECT_EQ(view.Messages, std::vector<std::string>{
                                 "宝贝列表没有保存到historylist2.txt,请检查磁盘空间和文件权限"});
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
    bool InRun;
    const char* Message;
};

class RefusedSyncTest : public ShopListFlowTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// Asking for the dialog again while the item download works through the list keeps the list.
TEST_F(ShopListFlowTest, PreparingDuringADownloadKeepsTheList)
{
    flow.OnSync();
    ASSERT_TRUE(WaitFor(ended));
    ItemPages::WriteFile(bench.work / "historylist2.txt", "");
    bench.batch.SetInRun(true);
    flow.PrepareList();
    EXPECT_EQ(bench.batch.Size(), 12u);
    EXPECT_EQ(view.Rows.size(), 12u);
}

TEST_P(RefusedSyncTest, LoadsNothingAndKeepsTheBatch)
{
    bench.batch.Append({"kept", "http://item.taobao.com/item.htm?id=1", EntryState::NotDownloaded});
    bench.batch.SetInRun(GetParam().InRun);
    view.Address = GetParam().Address;
    flow.OnSync();
    EXPECT_EQ(view.Messages, std::vector<std::string>{GetParam().Message});
    EXPECT_TRUE(browser.Navigations().empty());
    QTest::qWait(20);
    EXPECT_TRUE(browser.Navigations().empty());
    if (GetParam().InRun) {
        EXPECT_EQ(bench.batch.Size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedSyncTest,
    ::testing::Values(RefusedCase{"downloadRunning", "http://shopsearch.taobao.com/", true,
                                  "正在批量下载宝贝,请等下载完成或关闭下载窗口后再同步!"},
                      RefusedCase{"emptyAddress", "", false,
                                  "请填写要下载的店铺地址,然后点同步店铺宝贝列表到本地的按扭!"},
                      RefusedCase{"notAShop", "http://www.example.com/shop", false,
                                  "请填写淘宝或天猫的店铺地址!"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShopListFlowTest, DownloadedEntriesAreMarkedWhenTheDownloadCloses)
{
    flow.OnSync();
    ASSERT_TRUE(WaitFor(ended));
    bench.batch.At(3).State = EntryState::Downloaded;
    bench.batch.At(7).State = EntryState::Downloaded;
    flow.OnMarkDownloaded();
    EXPECT_EQ(view.Marked, (std::vector<int>{3, 7}));
}

} // namespace
