// Page fetching and file download against the local demo marketplace, through its proxy, under
// every fault it can play. Pauses are recorded instead of waited, and one read waits at most
// 30 ms, so the retry rules run in milliseconds.

#include "DemoMarketFixture.h"
#include "FileBytes.h"
#include "RecordingServer.h"
#include "RecordingTiming.h"
#include "TempFolder.h"

#include "FaultResponder.h"
#include "batch/ShopListRules.h"
#include "platform/CodePage.h"
#include "platform/ConnectionShelf.h"
#include "platform/CookieJar.h"
#include "platform/InternetSession.h"
#include "platform/PageFetcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const std::string ItemMarker = CodePage::Utf8ToGbk("描述加载中");
const std::string PagerMarker = CodePage::Utf8ToGbk("到第");

class PageFetcherTest : public DemoMarketFixture
{
protected:
    void SetUp() override
    {
        DemoMarketFixture::SetUp();
        net.Proxy = ProxyAddress();
        net.Cookies = &cookies;
        net.ReadWindow = std::chrono::milliseconds(30);
    }

    int Fetch(const std::string& url, const PageFetcher::PageMarker& marker)
    {
        return PageFetcher::FetchPageUntil(net, timing, pageText, url, marker);
    }
    TransferFailure Download(const std::string& url, const fs::path& path)
    {
        return PageFetcher::DownloadToFile(net, timing, url, path.string());
    }

    // What is left in the folder besides the expected file: no temporary leftovers.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    CookieJar cookies;
    NetworkContext net;
    RecordingTiming timing;
    std::string pageText;
    TempFolder folder;
};

const std::string ItemUrl = "http://item.taobao.com/item.htm?id=1";

TEST_F(PageFetcherTest, ItemPageIsReadUntilItsMarker)
{
    ASSERT_EQ(Fetch(ItemUrl, ItemMarker), 1);
    EXPECT_NE(pageText.find(ItemMarker), std::string::npos);
    EXPECT_TRUE(timing.Pauses().empty());
}

TEST_F(PageFetcherTest, MarkerInFirstChunkStopsReadingAtOnce)
{
    // The 50 MB body begins with the page head, so an early marker ends the read after one chunk.
    ASSERT_EQ(Fetch(ItemUrl + "&demo-fault=huge", "<"), 1);
    EXPECT_LE(pageText.size(), 1024u);
}

TEST_F(PageFetcherTest, PagerMarkerIsSatisfiedByNothingFound)
{
    ASSERT_EQ(Fetch(ShopListUrl(999), ShopListRules::ListPageMarker(PagerMarker)), 1);
    EXPECT_NE(pageText.find(CodePage::Utf8ToGbk("没找到")), std::string::npos);
    EXPECT_EQ(pageText.find(PagerMarker), std::string::npos);
}

TEST_F(PageFetcherTest, EmptyReadsPauseWithoutEndingTheAttempt)
{
    ASSERT_EQ(Fetch(ItemUrl + "&demo-fault=drip&demo-ms=120", ItemMarker), 1);
    EXPECT_GT(timing.CountOf(PageFetcher::EmptyReadPauseMs), 0);
    EXPECT_EQ(timing.CountOf(PageFetcher::RetryPauseMs), 0);
}

// Every fault that keeps the marker from arriving costs all attempts, each followed by the retry
// pause, and the caller is told the truth; a page that arrives whole without its marker is not
// the page asked for, and three such attempts are enough; a body refused for its size comes the
// same way again, and is asked for once.
struct FailingPage
{
    const char* Name;
    const char* Fault;
    bool KeepsPartOfThePage;
    int Attempts{PageFetcher::Attempts}; // the retry pauses they cost
};

class FailingFetchTest : public PageFetcherTest, public ::testing::WithParamInterface<FailingPage>
{
};

TEST_P(FailingFetchTest, AllAttemptsFailAndTheResultSaysSo)
{
    const FailingPage& page = GetParam();
    PageFetcher::FetchReport report;
    EXPECT_EQ(PageFetcher::FetchPageUntil(net, timing, pageText,
                                          ItemUrl + "&demo-fault=" + page.Fault, ItemMarker,
                                          CancelFlag::Never(), &report),
              0);
    EXPECT_EQ(timing.CountOf(PageFetcher::RetryPauseMs), page.Attempts);
    EXPECT_EQ(report.PageWithoutMarker, page.Attempts == PageFetcher::WholePagesWithoutMarker);
    EXPECT_EQ(!pageText.empty(), page.KeepsPartOfThePage);
    EXPECT_LE(pageText.size(), net.Pages.MaxBodyBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingFetchTest,
    ::testing::Values(FailingPage{"Refused", "refuse", false},
                      FailingPage{"NoMarker", "nomarker", true,
                                  PageFetcher::WholePagesWithoutMarker},
                      FailingPage{"ResetMidBody", "reset", true},
                      FailingPage{"NotFound", "404", true}, FailingPage{"ServerError", "500", true},
                      // Bodies beyond the size of a page: read up to it.
                      FailingPage{"EndlessBody", "endless", true, 0},
                      FailingPage{"CompressedBomb", "gzip-bomb", true, 0},
                      FailingPage{"MarkerPastThePageLimit", "huge&demo-marker=at-end", true, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PageFetcherTest, StalledBodyFailsAfterTheEmptyReadLimit)
{
    EXPECT_EQ(Fetch(ItemUrl + "&demo-fault=stall", ItemMarker), 0);
    EXPECT_EQ(timing.CountOf(PageFetcher::EmptyReadPauseMs),
              PageFetcher::Attempts * (PageFetcher::EmptyReadLimit - 1));
}

TEST_F(PageFetcherTest, AddressThatCannotBeOpenedLeavesPageTextEmpty)
{
    pageText = "text of the previous item";
    net.Proxy = ClosedPortAddress();
    EXPECT_EQ(Fetch(ItemUrl, ItemMarker), 0);
    EXPECT_TRUE(pageText.empty());
    EXPECT_EQ(timing.CountOf(PageFetcher::RetryPauseMs), PageFetcher::Attempts);
}

TEST_F(PageFetcherTest, DownloadStoresTheWholeBody)
{
    const fs::path path = folder / "item.html";
    ASSERT_EQ(Download(ItemUrl, path), TransferFailure::None);
    const std::string stored = FileBytes(path);
    ASSERT_EQ(Fetch(ItemUrl, "</html>"), 1);
    EXPECT_EQ(stored, pageText);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"item.html"});
}

TEST_F(PageFetcherTest, DownloadUpToThePictureLimitIsComplete)
{
    net.Pictures.MaxBodyBytes = FaultResponder::kHugeBodySize;
    const fs::path path = folder / "huge.bin";
    ASSERT_EQ(Download(ItemUrl + "&demo-fault=huge", path), TransferFailure::None);
    EXPECT_EQ(fs::file_size(path), FaultResponder::kHugeBodySize);
}

// A body that trickles on below the size limits, never stalling long enough to count as stalled,
// is broken off at the transfer's deadline.
TEST_F(PageFetcherTest, TransferEndsAtItsDeadline)
{
    ASSERT_EQ(Fetch(ItemUrl, "</html>"), 1);
    const std::size_t pageSize = pageText.size();
    net.Pages.Deadline = std::chrono::milliseconds(200);
    const auto file = InternetSession(net).OpenUrl(ItemUrl + "&demo-fault=drip&demo-ms=20");
    ASSERT_NE(file, nullptr);
    std::size_t received = 0;
    char chunk[1024];
    while (!file->Ended())
        received += file->Read(chunk, sizeof chunk);
    EXPECT_TRUE(file->Failed());
    EXPECT_GT(received, 0u);
    EXPECT_LT(received, pageSize);
}

struct FailingDownload
{
    const char* Fault;
    TransferFailure Why;
    int Pauses; // an answer refused for its size or encoding is asked for once, without a pause
};

class FailingDownloadTest : public PageFetcherTest,
                            public ::testing::WithParamInterface<FailingDownload>
{
};

TEST_P(FailingDownloadTest, NothingIsLeftUnderTheFinalName)
{
    const FailingDownload& download = GetParam();
    const fs::path path = folder / "picture.jpg";
    EXPECT_EQ(Download(ItemUrl + "&demo-fault=" + download.Fault, path), download.Why);
    EXPECT_EQ(timing.CountOf(PageFetcher::RetryPauseMs), download.Pauses);
    EXPECT_TRUE(FolderEntries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingDownloadTest,
    ::testing::Values(
        FailingDownload{"refuse", TransferFailure::ClosedWithoutAnswer, PageFetcher::Attempts},
        FailingDownload{"reset", TransferFailure::ConnectionBroken, PageFetcher::Attempts},
        FailingDownload{"stall", TransferFailure::Stalled, PageFetcher::Attempts},
        FailingDownload{"404", TransferFailure::ErrorStatus, PageFetcher::Attempts},
        FailingDownload{"500", TransferFailure::ErrorStatus, PageFetcher::Attempts},
        FailingDownload{"huge", TransferFailure::TooLarge, 0},
        FailingDownload{"endless-picture", TransferFailure::TooLarge, 0},
        FailingDownload{"gzip-bomb", TransferFailure::TooLarge, 0}),
    [](const auto& info) {
        std::string name = std::string("fault") + info.param.Fault;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST_F(PageFetcherTest, DownloadIntoAMissingFolderFails)
{
    EXPECT_EQ(Download(ItemUrl, folder / "missing" / "picture.jpg"), TransferFailure::NotStored);
    EXPECT_TRUE(FolderEntries().empty());
}

// Every attempt after the first is told, before it starts, why the one before failed: the dialogs
// show it while the retries go on.
struct RetryCase
{
    const char* Name;
    const char* Fault; // query of the address; empty: none
    bool ProxyDown;
    bool Download;
    TransferFailure Reason;
    int Attempts{PageFetcher::Attempts};
};

class RetryReasonTest : public PageFetcherTest, public ::testing::WithParamInterface<RetryCase>
{
};

TEST_P(RetryReasonTest, EveryRetryIsToldWhyTheAttemptBeforeFailed)
{
    const RetryCase& retry = GetParam();
    if (retry.ProxyDown)
        net.Proxy = ClosedPortAddress();
    // Small limits, so that the bodies that pass them do it quickly.
    net.Pages.MaxBodyBytes = net.Pictures.MaxBodyBytes = 1 << 20;
    if (std::string(retry.Fault).find("drip") != std::string::npos)
        net.Pages.Deadline = net.Pictures.Deadline = std::chrono::milliseconds(150);
    std::vector<std::pair<int, TransferFailure>> told;
    const PageFetcher::AttemptObserver observer = [&](int attempt, TransferFailure why) {
        told.emplace_back(attempt, why);
    };
    const std::string url = ItemUrl + retry.Fault;
    const fs::path picture = retry.Reason == TransferFailure::NotStored
                                 ? folder / "missing" / "picture.jpg"
                                 : folder / "picture.jpg";
    PageFetcher::FetchReport report;
    const TransferFailure last =
        retry.Download ? PageFetcher::DownloadToFile(net, timing, url, picture.string(),
                                                     CancelFlag::Never(), observer)
        : PageFetcher::FetchPageUntil(net, timing, pageText, url, ItemMarker, CancelFlag::Never(),
                                      &report, observer) == 0
            ? report.LastFailure
            : TransferFailure::None;
    EXPECT_EQ(last, retry.Reason);
    std::vector<std::pair<int, TransferFailure>> expected;
    for (int attempt = 2; attempt <= retry.Attempts; ++attempt)
        expected.emplace_back(attempt, retry.Reason);
    EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RetryReasonTest,
    ::testing::Values(
        RetryCase{"ProxyDown", "", true, false, TransferFailure::ProxyUnreachable},
        RetryCase{"ClosedBeforeAnswer", "&demo-fault=refuse", false, false,
                  TransferFailure::ClosedWithoutAnswer},
        RetryCase{"ResetMidBody", "&demo-fault=reset", false, false,
                  TransferFailure::ConnectionBroken},
        RetryCase{"Stalled", "&demo-fault=stall", false, false, TransferFailure::Stalled},
        RetryCase{"NotFound", "&demo-fault=404", false, false, TransferFailure::ErrorStatus},
        RetryCase{"NoMarker", "&demo-fault=nomarker", false, false, TransferFailure::NoMarker,
                  PageFetcher::WholePagesWithoutMarker},
        // An answer refused for its size comes the same way again: it is asked for once.
        RetryCase{"EndlessPage", "&demo-fault=endless", false, false, TransferFailure::TooLarge, 1},
        RetryCase{"HugePage", "&demo-fault=huge", false, false, TransferFailure::TooLarge, 1},
        RetryCase{"Trickling", "&demo-fault=drip&demo-ms=20", false, false,
                  TransferFailure::TooSlow},
        RetryCase{"DownloadProxyDown", "", true, true, TransferFailure::ProxyUnreachable},
        RetryCase{"DownloadStalled", "&demo-fault=stall", false, true, TransferFailure::Stalled},
        // A file that cannot be written here is no fault of the network: no second attempt.
        RetryCase{"DownloadNowhereToStore", "", false, true, TransferFailure::NotStored, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Connections kept open between transfers carry only whole answers: after a transfer that broke
// off or was left early, the next address gets its own page and nothing of the one before.
TEST_F(PageFetcherTest, KeptConnectionsCarryEachPageWhole)
{
    ASSERT_EQ(Fetch(ItemUrl, "</html>"), 1);
    const std::string whole = pageText;
    ConnectionShelf shelf;
    net.Connections = &shelf;
    // Left after its marker with a small rest, broken off, left early with a huge rest.
    const std::pair<const char*, std::string> before[] = {
        {"", ItemMarker}, {"&demo-fault=reset", "</html>"}, {"&demo-fault=huge", "<"}};
    for (const auto& [fault, marker] : before) {
        SCOPED_TRACE(fault);
        Fetch(ItemUrl + fault, marker);
        ASSERT_EQ(Fetch(ItemUrl, "</html>"), 1);
        EXPECT_EQ(pageText, whole);
    }
}

TEST_F(PageFetcherTest, CookiesOfTheJarTravelWithEveryRequest)
{
    cookies.AddCookie("Set-Cookie: session=seller42; domain=.taobao.com; path=/");
    ASSERT_EQ(Fetch("http://www.taobao.com/demo/echo-cookies", "session="), 1);
    EXPECT_NE(pageText.find("session=seller42"), std::string::npos);
}

TEST_F(PageFetcherTest, EveryRequestAsksForChinese)
{
    RecordingServer server;
    net.Proxy.clear();
    ASSERT_EQ(Fetch(server.Origin() + "/page.htm", "page"), 1);
    ASSERT_EQ(Download(server.Origin() + "/picture.jpg", folder.Path() / "picture.jpg"),
              TransferFailure::None);
    const std::vector<RecordingServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const RecordingServer::Request& request : requests)
        EXPECT_EQ(request.AcceptLanguage, "zh-CN,zh;q=0.9") << request.Target;
}

} // namespace
