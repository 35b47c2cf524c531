// The pieces the download and list flows are built from: the worker dispatch hands a job's result
// back on the flow's thread or not at all, the hidden-page wait hands over the document the flow
// waits for, reloads once, gives up, and never hands over what is no longer wanted, and the page
// stream hands pages over in order without running further ahead than it may, and transfers
// fetched ahead run side by side but are handed over in the order they are claimed.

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

class PageStreamTest : public ::testing::Test
{
protected:
    static constexpr int AheadLimit = 2;

    PageStreamTest() { FlowTestBench::Application(); }

    // A list whose page last ends it and whose page failing cannot be had (0: none). Every read
    // notes how many pages were handed over and not yet taken when it began.
    PageStream::ReadPage List(int last, int failing)
    {
        return [this, last, failing](int number, std::string& text, const CancelFlag&,
                                     const WorkerDispatch::Progress&) {
            aheadAtRead.push_back(handed - taken);
            if (number == failing)
                return PageStream::Read::Failed;
            text = "page " + std::to_string(number);
            ++handed;
            return number == last ? PageStream::Read::LastPage : PageStream::Read::Page;
        };
    }

    void Start(int first, PageStream::ReadPage read)
    {
        stream.Start(
            first, std::move(read),
            [this](const PageStream::Page& page) {
                ++taken;
                pages.push_back(page.Text + (page.Last ? " last" : ""));
            },
            [this](const PageStream::Stop& stop) { stops.push_back(stop); });
    }

    bool WaitForStop()
    {
        return QTest::qWaitFor([this] { return !stops.empty(); }, 10000);
    }

    TransferPool pool;
    PageStream stream{pool, AheadLimit};
    std::atomic<int> handed{0};
    std::atomic<int> taken{0};
    std::vector<int> aheadAtRead; // written by the worker, read after it stopped
    std::vector<std::string> pages;
    std::vector<PageStream::Stop> stops;
};

// Pages arrive in order up to the one that ends the list, or up to a page that cannot be had; and
// the worker never began a read while the flow had the most pages it may have ahead.
struct StreamCase
{
    const char* Name;
    int First;
    int Last;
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
    Start(c.First, List(c.Last, c.Failing));
    ASSERT_TRUE(WaitForStop());

    EXPECT_EQ(pages, c.Pages);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Page, c.StopPage);
    EXPECT_EQ(stops[0].Failed, c.Failed);
    for (int ahead : aheadAtRead)
        EXPECT_LT(ahead, AheadLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PageStreamCaseTest,
    ::testing::Values(StreamCase{"ToTheLastPage",
                                 1,
                                 6,
                                 0,
                                 {"page 1", "page 2", "page 3", "page 4", "page 5", "page 6 last"},
                                 6,
                                 false},
                      StreamCase{"FromAPageOn", 4, 5, 0, {"page 4", "page 5 last"}, 5, false},
                      StreamCase{"ToAPageThatCannotBeHad", 1, 9, 3, {"page 1", "page 2"}, 3, true},
                      StreamCase{"FirstPageCannotBeHad", 2, 9, 2, {}, 2, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Paused, the worker stops after the page it reads; told to go on, a new start reads on from the
// next page.
TEST_F(PageStreamTest, PausedStreamStopsAfterThePageItReads)
{
    stream.SetGoingOn(false);
    Start(1, List(0, 0));
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(pages, std::vector<std::string>{"page 1"});
    EXPECT_FALSE(stops[0].Failed);
    EXPECT_EQ(stops[0].Page, 1);

    stops.clear();
    stream.SetGoingOn(true);
    Start(2, List(3, 0));
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(pages, (std::vector<std::string>{"page 1", "page 2", "page 3 last"}));
}

// A worker asleep with the most pages ahead is woken when the stream is given up, and nothing it
// had handed over arrives.
TEST_F(PageStreamTest, AbandonedStreamWakesItsWorkerAndHandsNothingOver)
{
    Start(1, List(0, 0));
    // The flow's thread takes nothing meanwhile, so the worker stops at the bound.
    while (handed < AheadLimit)
        std::this_thread::yield();
    stream.Abandon();
    ASSERT_TRUE(QTest::qWaitFor([this] { return pool.Running() == 0; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(handed, AheadLimit);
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
                const int now = ++running;
                for (int seen = widest; now > seen && !widest.compare_exchange_weak(seen, now);) {
                }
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

} // namespace
