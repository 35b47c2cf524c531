// The pieces the download and list flows are built from: the worker dispatch hands a job's result
// back on the flow's thread or not at all, the hidden-page wait hands over the document the flow
// waits for, reloads once, gives up, and never hands over what is no longer wanted, the page
// stream reads pages side by side but hands them over in order and never past where it stops, and
// transfers fetched ahead run side by side but are handed over in the order they are claimed.

#include "FakeBrowserControl.h"
#include "FlowTestBench.h"

#include "flow/HiddenPageWait.h"
#include "flow/PageStream.h"
#include "flow/TransfersAhead.h"
#include "flow/WorkerDispatch.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Keeps in highest the highest value it was raised to, from any thread.
void RaiseTo(std::atomic<int>& highest, int value)
{
    for (int seen = highest; value > seen && !highest.compare_exchange_weak(seen, value);) {
    }
}

class WorkerDispatchTest : public ::testing::Test
{
protected:
    WorkerDispatchTest() { FlowTestBench::Application(); }

    // A job that runs until it is cancelled, then says whether it was.
    static bool UntilCancelled(const CancelFlag& cancel)
    {
        while (cancel.Wait(5ms)) {
        }
        return true;
    }

    bool Settle()
    {
        const bool returned = QTest::qWaitFor([this] { return pool.Running() == 0; }, 10000);
        QTest::qWait(20);
        return returned;
    }

    TransferPool pool;
};

TEST_F(WorkerDispatchTest, ResultArrivesOnTheFlowsThread)
{
    WorkerDispatch dispatch(pool);
    QThread* seenOn = nullptr;
    int result = 0;
    dispatch.Run([](const CancelFlag&) { return 42; },
                 [&](int value) {
                     seenOn = QThread::currentThread();
                     result = value;
                 });
    EXPECT_TRUE(dispatch.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result != 0; }, 10000));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(seenOn, QThread::currentThread());
    EXPECT_FALSE(dispatch.Busy());
}

TEST_F(WorkerDispatchTest, AbandonedOrReplacedJobsAreCancelledAndDropped)
{
    WorkerDispatch dispatch(pool);
    std::vector<std::string> delivered;
    dispatch.Run(&UntilCancelled, [&](bool) { delivered.push_back("abandoned"); });
    dispatch.Abandon();
    EXPECT_FALSE(dispatch.Busy());
    dispatch.Run(&UntilCancelled, [&](bool) { delivered.push_back("replaced"); });
    dispatch.Run([](const CancelFlag&) { return true; },
                 [&](bool) { delivered.push_back("current"); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(delivered, std::vector<std::string>{"current"});
}

TEST_F(WorkerDispatchTest, NothingArrivesAfterTheDispatchIsGone)
{
    std::atomic<bool> jobCancelled{false};
    bool delivered = false;
    {
        WorkerDispatch dispatch(pool);
        dispatch.Run(
            [&](const CancelFlag& cancel) {
                jobCancelled = UntilCancelled(cancel);
                return 0;
            },
            [&](int) { delivered = true; });
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(jobCancelled);
    EXPECT_FALSE(delivered);
}

class HiddenPageWaitTest : public ::testing::Test
{
protected:
    HiddenPageWaitTest() { FlowTestBench::Application(); }

    void ServePage(const std::string& html)
    {
        DocumentSnapshot document;
        document.BodyHtml = html;
        browser.Serve(Address, document);
    }

    // A taker that accepts a body holding "ready".
    HiddenPageWait::Take ReadyTaker()
    {
        return [this](const DocumentSnapshot& document) {
            ++readings;
            if (document.BodyHtml.find("ready") == std::string::npos)
                return false;
            taken = document.BodyHtml;
            return true;
        };
    }
    void Load()
    {
        wait.Load(Address, ReadyTaker(), [this] { ++givenUp; });
    }

    const QString Address = QStringLiteral("http://item.taobao.com/item.htm?id=1");
    FlowTestBench::TestTiming timing;
    FakeBrowserControl browser;
    HiddenPageWait wait{browser, timing};
    std::string taken;
    int readings{0};
    int givenUp{0};
};

TEST_F(HiddenPageWaitTest, PageThatIsNotReadyIsReadAgainUntilItIs)
{
    ServePage("loading");
    Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return readings >= 3; }, 10000));
    EXPECT_TRUE(wait.Waiting());
    ServePage("ready");
    browser.Complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taken.empty(); }, 10000));
    EXPECT_EQ(taken, "ready");
    EXPECT_FALSE(wait.Waiting());
    const int readingsWhenTaken = readings;
    QTest::qWait(30);
    EXPECT_EQ(readings, readingsWhenTaken);
    EXPECT_EQ(givenUp, 0);
}

TEST_F(HiddenPageWaitTest, ErrorPageOfTheBrowserIsNeverHandedOver)
{
    DocumentSnapshot errorPage;
    errorPage.BodyHtml = "ready";
    browser.Serve(Address, errorPage);
    Load();
    // The browser shows its own page under an address of its own.
    browser.Serve(QStringLiteral("chrome-error://chromewebdata/"), errorPage);
    ServePage("ready");
    QTest::qWait(30);
    EXPECT_EQ(readings, 1);
}

// A page that forwards itself by script swallows the reading under way, which then never answers:
// after one interval the page is read again, without loading it again.
TEST_F(HiddenPageWaitTest, ReadingThatNeverAnswersIsMadeAgain)
{
    ServePage("ready");
    browser.SwallowReadings(1);
    Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taken.empty(); }, 10000));
    EXPECT_EQ(readings, 1);
    EXPECT_GE(browser.Readings(), 2);
    EXPECT_EQ(browser.Navigations().size(), 1u);

    // So does a wait that watches the page shown, reading every few milliseconds.
    const QString forwarded = QStringLiteral("http://login.taobao.com/member/login.jhtml");
    DocumentSnapshot login;
    login.BodyHtml = "ready to log in";
    browser.Serve(forwarded, login);
    browser.SwallowReadings(3);
    wait.Watch(5ms, ReadyTaker());
    browser.Navigate(forwarded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken == login.BodyHtml; }, 10000));
}

TEST_F(HiddenPageWaitTest, WatchdogReloadsOnceThenGivesUp)
{
    timing.Watchdog = 20ms;
    browser.SetAutoComplete(false);
    Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return givenUp == 1; }, 10000));
    EXPECT_EQ(browser.Navigations(), (std::vector<QString>{Address, Address}));
    EXPECT_EQ(browser.Discards(), 1);
    EXPECT_FALSE(wait.Waiting());
    QTest::qWait(60);
    EXPECT_EQ(givenUp, 1);
}

// A page past what a hidden view holds would be as large the second time: it is given up at its
// first reading, long before the watchdog, and discarded.
TEST_F(HiddenPageWaitTest, PageTooLargeIsGivenUpAtOnceWithoutReload)
{
    DocumentSnapshot tooLarge;
    tooLarge.TooLarge = true;
    browser.Serve(Address, tooLarge);
    Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return givenUp == 1; }, 10000));
    EXPECT_EQ(browser.Navigations(), std::vector<QString>{Address});
    EXPECT_EQ(browser.Discards(), 1);
    EXPECT_EQ(readings, 0);
    EXPECT_FALSE(wait.Waiting());
}

TEST_F(HiddenPageWaitTest, AbandonedWaitTakesNothingThatArrivesLater)
{
    ServePage("ready");
    Load();
    wait.Abandon();
    EXPECT_EQ(browser.Discards(), 1);
    QTest::qWait(30);
    EXPECT_EQ(readings, 0);
    EXPECT_TRUE(taken.empty());
}

TEST_F(HiddenPageWaitTest, TakerMayStartTheWaitAnew)
{
    ServePage("ready");
    int loads = 0;
    std::function<void()> loadAgain = [&] {
        wait.Load(
            Address,
            [&](const DocumentSnapshot&) {
                if (++loads < 3)
                    loadAgain();
                return true;
            },
            [] {});
    };
    loadAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads == 3; }, 10000));
    EXPECT_FALSE(wait.Waiting());
    EXPECT_EQ(browser.Navigations().size(), 3u);
}

// A page's own script loads the next page: the wait reads what the browser shows, loads nothing
// itself, and never stops the load under way, not even the one of the wait it replaces.
TEST_F(HiddenPageWaitTest, WatchReadsThePageShownWithoutLoadingOrStoppingIt)
{
    ServePage("loading");
    Load();
    wait.Watch(5ms, ReadyTaker());
    ASSERT_TRUE(QTest::qWaitFor([&] { return readings >= 3; }, 10000));
    ServePage("ready");
    browser.Complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !taken.empty(); }, 10000));
    EXPECT_FALSE(wait.Waiting());
    EXPECT_EQ(browser.Navigations().size(), 1u);
    EXPECT_EQ(browser.Discards(), 0);
}

// A list end for lists that never end.
constexpr int NoEnd = 0;

class PageStreamTest : public ::testing::Test
{
protected:
    static constexpr int OnTheirWay = 3;

    PageStreamTest() { FlowTestBench::Application(); }

    // A list whose page listEnd ends it and whose page failing cannot be had (0: none). A read
    // shows that it tries its page, and ends only once every page that may be on its way beside
    // it has begun (the stream reads no further than last), and while the test holds its page.
    PageStream::ReadPage List(int last, int listEnd, int failing)
    {
        return
            [this, last, listEnd, failing](int number, std::string& text, const CancelFlag& cancel,
                                           const WorkerDispatch::Progress& progress) {
                RaiseTo(widest, ++running);
                RaiseTo(highestBegun, number);
                progress([this, number] { events.push_back("trying " + std::to_string(number)); });
                const int besides = std::min(number + OnTheirWay - 1, last);
                const bool waits = number != failing;
                while (waits && (highestBegun < besides || held == number) && cancel.Wait(1ms)) {
                }
                --running;
                if (cancel.Cancelled()) {
                    ++cancelled;
                    return PageStream::Read::Failed;
                }
                if (number == failing)
                    return PageStream::Read::Failed;
                text = "page " + std::to_string(number);
                ++returned;
                return number == listEnd ? PageStream::Read::LastPage : PageStream::Read::Page;
            };
    }

    void Start(int first, int last, int listEnd, int failing = 0)
    {
        stream.Start(
            first, last, List(last, listEnd, failing),
            [this](const PageStream::Page& page) {
                const std::string text = page.Text + (page.Last ? " last" : "");
                pages.push_back(text);
                events.push_back(text);
            },
            [this](const PageStream::Stop& stop) { stops.push_back(stop); });
    }

    bool WaitForStop()
    {
        return QTest::qWaitFor([this] { return !stops.empty(); }, 10000);
    }
    bool Settle()
    {
        const bool returned = QTest::qWaitFor([this] { return pool.Running() == 0; }, 10000);
        QCoreApplication::processEvents();
        return returned;
    }

    TransferPool pool;
    PageStream stream{pool, OnTheirWay};
    std::atomic<int> held{0}; // a page whose read does not end while it is held
    std::atomic<int> running{0};
    std::atomic<int> widest{0};
    std::atomic<int> highestBegun{0};
    std::atomic<int> returned{0};
    std::atomic<int> cancelled{0};
    std::vector<std::string> pages;
    std::vector<std::string> events;
    std::vector<PageStream::Stop> stops;
};

// Pages arrive in order up to the one that ends the list, up to a page that cannot be had, or up
// to the last page the stream may read, with as many on their way at once as it may have and no
// more; and no page after the one it stops at is handed over.
struct StreamCase
{
    const char* Name;
    int First;
    int Last;
    int ListEnd;
    int Failing;
    std::vector<std::string> Pages;
    int StopPage;
    bool Failed;
};

class PageStreamCaseTest : public PageStreamTest, public ::testing::WithParamInterface<StreamCase>
{
};

TEST_P(PageStreamCaseTest, PagesArriveInOrderUntilTheStreamStops)
{
    const StreamCase& c = GetParam();
    Start(c.First, c.Last, c.ListEnd, c.Failing);
    ASSERT_TRUE(WaitForStop());
    ASSERT_TRUE(Settle());

    EXPECT_EQ(pages, c.Pages);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Page, c.StopPage);
    EXPECT_EQ(stops[0].Failed, c.Failed);
    EXPECT_LE(widest, OnTheirWay);
    EXPECT_LE(highestBegun, std::min(c.Last, c.StopPage + OnTheirWay - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PageStreamCaseTest,
    ::testing::Values(
        StreamCase{"ToTheLastPage",
                   1,
                   99,
                   6,
                   0,
                   {"page 1", "page 2", "page 3", "page 4", "page 5", "page 6 last"},
                   6,
                   false},
        StreamCase{"FromAPageOn", 4, 99, 5, 0, {"page 4", "page 5 last"}, 5, false},
        StreamCase{"ToAPageThatCannotBeHad", 1, 99, 9, 3, {"page 1", "page 2"}, 3, true},
        StreamCase{"FirstPageCannotBeHad", 2, 99, 9, 2, {}, 2, true},
        StreamCase{
            "PageThatCannotBeHadAfterTheEnd", 1, 99, 2, 3, {"page 1", "page 2 last"}, 2, false},
        StreamCase{
            "UpToTheLastPageItMayRead", 3, 5, NoEnd, 0, {"page 3", "page 4", "page 5"}, 5, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every page of a list longer than the pages on their way begins while the pages before it are
// still on their way.
TEST_F(PageStreamTest, PagesAreReadSideBySide)
{
    Start(1, 99, 8);
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(widest, OnTheirWay);
    EXPECT_EQ(pages.size(), 8u);
}

// A page that is there before the pages ahead of it waits for them, and what its read showed
// comes after them, as if it had been read alone after them.
TEST_F(PageStreamTest, WhatAPageShowsComesAfterThePagesBeforeIt)
{
    held = 1;
    Start(1, 2, 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return returned == 1 && !events.empty(); }, 10000));
    EXPECT_EQ(events, std::vector<std::string>{"trying 1"});
    held = 0;
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(events, (std::vector<std::string>{"trying 1", "page 1", "trying 2", "page 2 last"}));
}

// Paused, the stream cancels the pages after the one the flow waits for and stops after that
// page; told to go on, a new start reads on from the next page.
TEST_F(PageStreamTest, PausedStreamCancelsThePagesAheadAndStopsAfterThePageItWaitsFor)
{
    held = 1;
    Start(1, 99, NoEnd);
    ASSERT_TRUE(QTest::qWaitFor([this] { return highestBegun == OnTheirWay; }, 10000));
    stream.SetGoingOn(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return cancelled == OnTheirWay - 1; }, 10000));
    held = 0;
    ASSERT_TRUE(WaitForStop());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(pages, std::vector<std::string>{"page 1"});
    EXPECT_FALSE(stops[0].Failed);
    EXPECT_EQ(stops[0].Page, 1);
    EXPECT_EQ(highestBegun, OnTheirWay);

    stops.clear();
    stream.SetGoingOn(true);
    Start(2, 99, 3);
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(pages, (std::vector<std::string>{"page 1", "page 2", "page 3 last"}));
}

// Paused and told to go on again before the page it waits for came, the stream reads the pages
// after it once more and goes on as if never paused.
TEST_F(PageStreamTest, StreamToldToGoOnBeforeItsPageCameReadsOn)
{
    held = 1;
    Start(1, 99, 4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return highestBegun == OnTheirWay; }, 10000));
    stream.SetGoingOn(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return cancelled == OnTheirWay - 1; }, 10000));
    stream.SetGoingOn(true);
    held = 0;
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(pages, (std::vector<std::string>{"page 1", "page 2", "page 3", "page 4 last"}));
    EXPECT_EQ(stops[0].Page, 4);
}

// Given up, the stream cancels every page on its way and hands nothing over.
TEST_F(PageStreamTest, AbandonedStreamCancelsItsPagesAndHandsNothingOver)
{
    held = 1;
    Start(1, 99, NoEnd);
    ASSERT_TRUE(QTest::qWaitFor([this] { return highestBegun == OnTheirWay; }, 10000));
    stream.Abandon();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(cancelled, OnTheirWay);
}

// Transfers fetched ahead: each job waits until the test lets it end, so the order in which they
// end is the test's.
class TransfersAheadTest : public WorkerDispatchTest
{
protected:
    struct Gate
    {
        std::atomic<bool> Open{false};
    };

    // A job that shows "<key> trying" at once, then ends with its key when its gate opens.
    void StartGated(const std::string& key)
    {
        gates[key] = std::make_shared<Gate>();
        ahead.Start(
            key,
            [this, key, gate = gates[key]](const CancelFlag& cancel,
                                           const TransfersAhead::Progress& progress) {
                ++started;
                RaiseTo(widest, ++running);
                progress([this, key] { shown.push_back(key + " trying"); });
                while (!gate->Open && cancel.Wait(1ms)) {
                }
                --running;
                return key;
            },
            [this](std::string& key) {
                std::lock_guard<std::mutex> lock(discardLock);
                discarded.push_back(key);
            });
    }

    void Claim(const std::string& key)
    {
        ASSERT_TRUE(ahead.Claim<std::string>(
            key, [this](std::string& result) { shown.push_back(result + " done"); }));
    }

    void Open(const std::string& key) { gates.at(key)->Open = true; }

    TransfersAhead ahead{pool, 2};
    std::map<std::string, std::shared_ptr<Gate>> gates;
    std::atomic<int> started{0};
    std::atomic<int> running{0};
    std::atomic<int> widest{0};
    std::vector<std::string> shown;
    std::mutex discardLock;
    std::vector<std::string> discarded;
};

// What a transfer shows before its claim is shown at the claim, and its result after it;
// results come as they are claimed, whatever order the transfers end in, and never more than two
// run at once.
TEST_F(TransfersAheadTest, ResultsComeAsTheyAreClaimedWhateverOrderTheyEndIn)
{
    for (const char* key : {"a", "b", "c"})
        StartGated(key);
    Open("b");
    Open("c");
    ASSERT_TRUE(QTest::qWaitFor([this] { return started == 3 && running == 1; }, 10000));
    const auto claimed = [this](const std::string& key) {
        Claim(key);
        return QTest::qWaitFor([&] { return !shown.empty() && shown.back() == key + " done"; },
                               10000);
    };
    ASSERT_TRUE(claimed("c"));
    Open("a");
    ASSERT_TRUE(claimed("a"));
    ASSERT_TRUE(claimed("b"));
    EXPECT_EQ(shown, (std::vector<std::string>{"c trying", "c done", "a trying", "a done",
                                               "b trying", "b done"}));
    EXPECT_EQ(widest, 2);
    EXPECT_FALSE(ahead.Claim<std::string>("a", [](std::string&) {}));
    EXPECT_TRUE(discarded.empty());
}

// A result nobody claimed goes to its discard, whether it came before the abandon or after it,
// and nothing is handed over; a transfer that never ran has nothing to discard.
TEST_F(TransfersAheadTest, AbandonedResultsAreDiscardedAndNeverHandedOver)
{
    for (const char* key : {"ended", "running", "claimed", "waiting"})
        StartGated(key);
    Open("ended");
    ASSERT_TRUE(QTest::qWaitFor([this] { return started == 3 && running == 2; }, 10000));
    Claim("claimed");
    ahead.Abandon();
    ASSERT_TRUE(Settle());
    std::sort(discarded.begin(), discarded.end());
    EXPECT_EQ(discarded, (std::vector<std::string>{"claimed", "ended", "running"}));
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text.find("done") != std::string::npos;
    }));
    EXPECT_EQ(ahead.Unclaimed(), 0);
}

// Abandoning the transfers not claimed leaves the claimed one going: it gets a worker that one
// not claimed held, and is handed over.
TEST_F(TransfersAheadTest, AbandoningTheUnclaimedLeavesTheClaimedOneGoing)
{
    for (const char* key : {"a", "b", "claimed"})
        StartGated(key);
    ASSERT_TRUE(QTest::qWaitFor([this] { return started == 2; }, 10000));
    Claim("claimed");
    ahead.AbandonUnclaimed();
    ASSERT_TRUE(QTest::qWaitFor([this] { return started == 3; }, 10000));
    Open("claimed");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shown.empty() && shown.back() == "claimed done"; },
                                10000));
    ASSERT_TRUE(Settle());
    std::sort(discarded.begin(), discarded.end());
    EXPECT_EQ(discarded, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"claimed trying", "claimed done"}));
    EXPECT_EQ(ahead.Unclaimed(), 0);
}

// The unclaimed transfers still wanted go on, a waiting one starts in the room the others left,
// and its attempts show at its claim as if nothing had been abandoned.
TEST_F(TransfersAheadTest, AbandoningTheUnclaimedButSomeKeepsThoseGoing)
{
    for (const char* key : {"a", "b", "kept"})
        StartGated(key);
    ASSERT_TRUE(QTest::qWaitFor([this] { return started == 2; }, 10000));
    ahead.AbandonUnclaimedBut({"kept"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return started == 3; }, 10000));
    EXPECT_EQ(ahead.Unclaimed(), 1);
    Claim("kept");
    Open("kept");
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !shown.empty() && shown.back() == "kept done"; }, 10000));
    ASSERT_TRUE(Settle());
    std::sort(discarded.begin(), discarded.end());
    EXPECT_EQ(discarded, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"kept trying", "kept done"}));
}

} // namespace
