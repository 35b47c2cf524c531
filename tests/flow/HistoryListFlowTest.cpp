// The archive list, driven as its dialog drives it: the archive's pages in a fake browser whose
// paging script loads the next list page, the way the archive's own script does.

#include "ListFlowBenches.h"

#include <gtest/gtest.h>

namespace {

using namespace ListFlowBenches;
using namespace ArchiveListPages;
using namespace std::chrono_literals;
using Buttons = HistoryListView::Buttons;

// Drives a HistoryListFlow bench through whole runs and checks what the seller would see (window,
// buttons, statuses, rows) together with the batch and the list file. PrepareList or OnSync starts
// a run and returns at once; the pages are read while the test waits in the event loop, so a test
// can still change the range, pause or swap a served page in between. The served archive has ten
// items on three pages: 1 to 4, 5 to 8, then 9 and 10. The signal spies and the browser's script
// log keep adding up within a test, so later checks compare totals.
const QString LoginPage = QStringLiteral("http://login.taobao.com/member/login.jhtml?"
                                         "redirectURL=http%3A%2F%2Fupload.taobao.com%2F");

class HistoryListFlowTest : public ::testing::Test, protected HistoryListBench
{
};

TEST_F(HistoryListFlowTest, ArchiveIsListedPageByPageIntoTheBatchAndTheListFile)
{
    // Item 2 was downloaded; "…-0dbh-123.jhtml" does not make item 12 or 1 downloaded.
    ItemPages::WriteFile(bench.work / "history.txt", ItemAddress("2") + ";" + ItemAddress("123") +
                                                         ";" + ItemAddress("5") + "x;");
    flow.PrepareList();
    EXPECT_EQ(view.Window, "small");
    EXPECT_EQ(view.From, "1");
    EXPECT_EQ(view.To, "最后");
    ASSERT_TRUE(WaitFor(ready));

    EXPECT_TRUE(browser.Silent());
    EXPECT_EQ(browser.Navigations().front(), HistoryPage);
    EXPECT_EQ(view.Window, "full");
    EXPECT_EQ(view.ButtonState, Buttons::Ready);
    EXPECT_EQ(view.Statuses, (std::vector<std::string>{"正在同步地第1页历史宝贝到本地,请稍候!",
                                                       "正在同步地第2页历史宝贝到本地,请稍候!",
                                                       "正在同步地第3页历史宝贝到本地,请稍候!",
                                                       "您可以点批量下载开始下载您的历史宝贝!"}));
    ASSERT_EQ(view.Rows.size(), 10u);
    EXPECT_EQ(view.Rows[0], "宝贝1|1&1/T1p");
    EXPECT_EQ(view.Rows[1], "宝贝2|2&2/T1p|已下载");
    EXPECT_EQ(view.Rows[2], "宝贝3|3");
    // The log holds item 5's address with a trailing "x", which is no match, so the row carries no
    // downloaded mark.
    EXPECT_EQ(view.Rows[4], "宝贝5|5&5/T1p");
    // The batch counts from 0, so entry 1 is item 2, the same one marked in Rows[1].
    EXPECT_EQ(bench.batch.At(1).State, EntryState::Downloaded);
    EXPECT_EQ(Scripts(QStringLiteral("gotoPage(2)")), 1);
    EXPECT_EQ(Scripts(QStringLiteral("gotoPage(3)")), 1);
    EXPECT_EQ(flow.ItemAddressOf(0), ItemAddress("1"));

    const std::string file = ListFile();
    // Cuts out the first two records: the inner find gives the first "@#", the outer one starts 2
    // bytes later and finds the second, and the final + 2 keeps that delimiter. The expected text
    // is converted because the file holds GBK bytes.
    EXPECT_EQ(file.substr(0, file.find("@#", file.find("@#") + 2) + 2),
              CodePage::Utf8ToGbk("宝贝1*#1&1/T1p@#宝贝2*#2&2/T1p@#"));

    // Prepared again, the list comes from the list file once the archive shows.
    flow.PrepareList();
    // The spy still holds the first run's signal, so the second run is over only when the count
    // reaches 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 2; }, 10000));
    EXPECT_EQ(view.Rows.size(), 10u);
    // Item 2's record in the list file holds no downloaded mark, so the mark has to be found again
    // when the list is reloaded.
    EXPECT_EQ(view.Rows[1], "宝贝2|2&2/T1p|已下载");
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载您的历史宝贝!");
    // Still 1 in total: the second run paged through nothing.
    EXPECT_EQ(Scripts(QStringLiteral("gotoPage(2)")), 1);
    EXPECT_EQ(ListFile(), file);
}

struct RangeCase
{
    const char* Name;
    const char* From;
    // A page number or "最后". Other text does not reach past the first page here: "末页" from page 1
    // lists items 1 to 4 only.
    const char* To;
    std::vector<std::string> Ids; // the items listed, in order
};

class HistoryRangeTest : public HistoryListFlowTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(HistoryRangeTest, ListsThePagesOfTheRange)
{
    flow.PrepareList();
    // Set after PrepareList has returned and before the wait lets pages arrive, so these cases
    // also pin that the range is read during the run, not at its start.
    view.From = GetParam().From;
    view.To = GetParam().To;
    ASSERT_TRUE(WaitFor(ready));
    std::vector<std::string> ids;
    // Keeps the id before the first '&': "10&10/T1p" gives "10". Item 3 has no '&', so find
    // returns npos and substr keeps the whole "3".
    for (std::size_t at = 0; at < bench.batch.Size(); ++at)
        ids.push_back(bench.batch.At(at).Address.substr(0, bench.batch.At(at).Address.find('&')));
    EXPECT_EQ(ids, GetParam().Ids);
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载您的历史宝贝!");
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, HistoryRangeTest,
    ::testing::Values(
        RangeCase{"toTheLast", "1", "最后", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        RangeCase{"toASmallerPage", "1", "2", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        RangeCase{"toNoNumber", "1", "末页", {"1", "2", "3", "4"}},
        RangeCase{"fromALaterPage", "2", "最后", {"5", "6", "7", "8", "9", "10"}},
        RangeCase{"fromTheLastPage", "3", "3", {"9", "10"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct EmptyCase
{
    const char* Name;
    std::string Page;
    // True when the run must end with the message and a closed window. The text alone is not
    // enough: at offset 0 of the page, or on a page that also lists an item, the list opens as
    // usual.
    bool Empty;
};

class EmptyArchiveTest : public HistoryListFlowTest, public ::testing::WithParamInterface<EmptyCase>
{
};

TEST_P(EmptyArchiveTest, NothingFoundOnTheLastPageClosesTheListWithAMessage)
{
    DocumentSnapshot document;
    document.BodyHtml = GetParam().Page;
    document.Address = ListPageAddress(1).toStdString();
    // Replaces the page served for the archive's entry address, so it must come before PrepareList
    // asks for it.
    browser.Serve(HistoryPage, document);
    flow.PrepareList();
    if (GetParam().Empty) {
        ASSERT_TRUE(WaitFor(empty));
        EXPECT_EQ(view.Messages, std::vector<std::string>{"您没有历史宝贝记录!"});
        EXPECT_EQ(view.Window, "closed");
    } else {
        ASSERT_TRUE(WaitFor(ready));
        EXPECT_TRUE(view.Messages.empty());
        EXPECT_EQ(view.Window, "full");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EmptyArchiveTest,
    ::testing::Values(
        EmptyCase{"nothingFound", ListPage(0, {}, false, "<div>没有找到符合条件的宝贝</div>"),
                  true},
        EmptyCase{"nothingFoundAtTheFirstByte",
                  CodePage::Utf8ToGbk("没有找到符合条件的宝贝") + ListPage(1, {}, false), false},
        EmptyCase{"nothingFoundAfterItems",
                  ListPage(1, {{"1", "a"}}, false, "<div>没有找到符合条件的宝贝</div>"), false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HistoryListFlowTest, LoginPageIsOpenedOnceAndTheListComesByItselfAfterTheLogin)
{
    timing.Set = 20ms;
    ServeHistoryPageAs(LoginPage);
    flow.PrepareList();
    ASSERT_TRUE(WaitFor(login));
    EXPECT_EQ(view.Window, "hidden");
    // The login window gets an address of its own, with f=top and a return to the front page, not
    // the LoginPage address the browser landed on.
    EXPECT_EQ(view.LoginWindows,
              std::vector<std::string>{"http://login.taobao.com/member/login.jhtml?f=top&"
                                       "redirectURL=http%3A%2F%2Fwww.taobao.com%2F"});
    // The archive is asked again and again while the seller logs in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.Navigations().size() >= 3; }, 10000));
    EXPECT_EQ(login.count(), 1);
    EXPECT_EQ(view.LoginWindows.size(), 1u);

    // Nothing is called on the flow after this; one of its repeated requests has to find the list
    // by itself.
    ServeHistoryPageAs(ListPageAddress(1));
    ASSERT_TRUE(WaitFor(ready));
    EXPECT_EQ(view.Window, "full");
    EXPECT_EQ(view.Rows.size(), 10u);
    const std::size_t asked = browser.Navigations().size();
    // Five times the 20 ms set above, long enough for a request still repeating at that pace to
    // show up in the count.
    QTest::qWait(100);
    EXPECT_EQ(browser.Navigations().size(), asked);
}

TEST_F(HistoryListFlowTest, PageNotYetArrivedIsAskedForAgainAndReadOnce)
{
    // Page 2 does not come at first: the page shown stays page 1.
    browser.NavigateOnScript(QStringLiteral("gotoPage(2)"), QStringLiteral("about:blank"));
    flow.PrepareList();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Scripts(QStringLiteral("gotoPage(2)")) >= 3; }, 10000));
    // Three or more requests for page 2 have left only page 1's four items, so reading the same
    // page again adds no rows.
    EXPECT_EQ(view.Rows.size(), 4u);

    browser.NavigateOnScript(QStringLiteral("gotoPage(2)"), ListPageAddress(2));
    ASSERT_TRUE(WaitFor(ready));
    EXPECT_EQ(view.Rows.size(), 10u);
}

TEST_F(HistoryListFlowTest, PauseStopsAfterThePageAndContinueReadsNothingTwice)
{
    flow.PrepareList();
    // Pausing before any page has arrived does not stop page 1: its four items are still listed,
    // and only the step to page 2 is held back.
    flow.OnPause();
    EXPECT_EQ(view.ButtonState, Buttons::Paused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.Rows.size() == 4; }, 10000));
    // Gives a wrongly sent request for page 2 time to appear before the counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(view.Rows.size(), 4u);
    EXPECT_EQ(Scripts(QStringLiteral("gotoPage(2)")), 0);
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载您的历史宝贝!");
    // The closing status is the same as after a full run, but the buttons stay Paused so that the
    // run can be continued.
    EXPECT_EQ(view.ButtonState, Buttons::Paused);

    flow.OnContinue();
    EXPECT_EQ(view.ButtonState, Buttons::Syncing);
    EXPECT_EQ(view.Statuses.at(view.Statuses.size() - 1), "正在同步您的历史宝贝到本地,请稍候!");
    ASSERT_TRUE(WaitFor(ready));
    EXPECT_EQ(view.Rows.size(), 10u);
    EXPECT_EQ(Records(), 10);
    EXPECT_EQ(Scripts(QStringLiteral("gotoPage(2)")), 1);
}

// A pager that answers with the items of the page before (its page number moving on or not) ends
// the list there, as its end would: nothing is listed twice and no further page is asked for.
TEST_F(HistoryListFlowTest, PageRepeatingThePageBeforeEndsTheList)
{
    // The page calls itself number 2 but carries page 1's rows, so the repetition can be told only
    // from the items.
    ServeListPage(2, ListPage(2, RowsOfPage(1), true));
    flow.PrepareList();
    ASSERT_TRUE(WaitFor(ready));

    EXPECT_EQ(view.Rows.size(), 4u);
    EXPECT_EQ(Records(), 4);
    EXPECT_EQ(Scripts(QStringLiteral("gotoPage(3)")), 0);
    EXPECT_EQ(view.LastStatus(), "您可以点批量下载开始下载您的历史宝贝!");
    EXPECT_EQ(view.ButtonState, Buttons::Ready);
}

TEST_F(HistoryListFlowTest, SyncStartsANewListFromTheArchive)
{
    flow.PrepareList();
    ASSERT_TRUE(WaitFor(ready));
    // Overwrites the log between the runs, leaving item 10 alone in it. The mark on the last row
    // below therefore shows that the sync looks at the log afresh.
    ItemPages::WriteFile(bench.work / "history.txt", ItemAddress("10") + ";");
    flow.OnSync();
    EXPECT_EQ(view.ButtonState, Buttons::Syncing);
    // The old rows go within the OnSync call itself, before any page has been read again.
    EXPECT_TRUE(view.Rows.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 2; }, 10000));
    ASSERT_EQ(view.Rows.size(), 10u);
    EXPECT_EQ(view.Rows[9], "宝贝10|10&10/T1p|已下载");
    // The list file holds the new list alone.
    EXPECT_EQ(Records(), 10);
}

} // namespace
