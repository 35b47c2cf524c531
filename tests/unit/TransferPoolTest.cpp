// Transfers that are cancelled end at once, whatever the server does, and a pool that ends waits
// for its jobs: nothing a job uses is gone while it runs. The waits are the product's own (a
// retry pauses 5 s), so a job that did not honour its flag would hold the pool far beyond the
// bound it is given here.

#include "DemoMarketFixture.h"
#include "TempFolder.h"

#include "platform/NetworkContext.h"
#include "platform/PageFetcher.h"
#include "platform/Timing.h"
#include "platform/TransferPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto Bound = 10s;

struct CancelCase
{
    const char* Name;
    const char* Fault; // the query that makes the server misbehave; empty: none
    bool ProxyDown;    // connections to the proxy are refused: every attempt fails at once
};

class CancelledTransferTest : public DemoMarketFixture,
                              public ::testing::WithParamInterface<CancelCase>
{
protected:
    NetworkContext Network() const
    {
        NetworkContext network;
        network.Proxy = GetParam().ProxyDown ? ClosedPortAddress() : ProxyAddress();
        return network;
    }

    std::string Address(const std::string& address) const
    {
        const std::string fault = GetParam().Fault;
        if (fault.empty())
            return address;
        return address + (address.find('?') == std::string::npos ? "?" : "&") + fault;
    }

    // Lets the job get under way: into its read, its stall or its retry pause.
    static void LetItStart() { std::this_thread::sleep_for(300ms); }
};

TEST_P(CancelledTransferTest, PageFetchGivesUpWhenCancelled)
{
    std::atomic<int> found{-1};
    {
        const NetworkContext network = Network();
        TransferPool pool;
        auto cancel = pool.Start([&](const CancelFlag& flag) {
            std::string page;
            found = PageFetcher::FetchPageUntil(network, Timing::Real(), page,
                                                Address("http://item.taobao.com/item.htm?id=1"),
                                                "no such marker", flag);
        });
        LetItStart();
        cancel->Cancel();
        EXPECT_TRUE(pool.Stop(Bound));
    }
    EXPECT_EQ(found, 0);
}

TEST_P(CancelledTransferTest, DownloadLeavesNoFileWhenCancelled)
{
    TempFolder folder;
    const std::string path = (folder / "picture.jpg").string();
    std::atomic<TransferFailure> written{TransferFailure::None};
    {
        const NetworkContext network = Network();
        TransferPool pool;
        pool.Start([&](const CancelFlag& flag) {
            written = PageFetcher::DownloadToFile(
                network, Timing::Real(),
                Address("http://img01.taobaocdn.com/bao/uploaded/i1/T1.jpg"), path, flag);
        });
        LetItStart();
        // The end of the pool cancels what still runs, as the end of the browser does.
    }
    EXPECT_EQ(written, TransferFailure::Cancelled);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(ServerBehaviour, CancelledTransferTest,
                         ::testing::Values(CancelCase{"stall", "demo-fault=stall", false},
                                           CancelCase{"drip", "demo-fault=drip&demo-ms=400", false},
                                           CancelCase{"delay", "demo-fault=delay&demo-ms=60000",
                                                      false},
                                           CancelCase{"retrying", "", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TransferPoolTest, NothingStartsAfterTheEnd)
{
    TransferPool pool;
    EXPECT_TRUE(pool.Stop(1s));
    bool ran = false;
    const auto cancel = pool.Start([&](const CancelFlag&) { ran = true; });
    EXPECT_TRUE(cancel->Cancelled());
    EXPECT_TRUE(pool.Stop(1s));
    EXPECT_FALSE(ran);
}

TEST(TransferPoolTest, FinishedJobsAreNotCounted)
{
    TransferPool pool;
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i)
        pool.Start([&](const CancelFlag&) { ++done; });
    EXPECT_TRUE(pool.Stop(Bound));
    EXPECT_EQ(done, 20);
    EXPECT_EQ(pool.Running(), 0);
}

// Workers stay for the next job, but a job never waits behind one that is still running.
TEST(TransferPoolTest, JobRunsWhileAnotherIsUnderWay)
{
    TransferPool pool;
    std::atomic<bool> firstReturned{false};
    pool.Start([&](const CancelFlag& flag) {
        flag.Wait(Bound);
        firstReturned = true;
    });
    for (int round = 0; round < 3; ++round) {
        std::atomic<bool> ran{false};
        pool.Start([&](const CancelFlag&) { ran = true; });
        const auto deadline = std::chrono::steady_clock::now() + Bound;
        while (!ran && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(ran);
    }
    EXPECT_FALSE(firstReturned);
    EXPECT_TRUE(pool.Stop(Bound));
    EXPECT_TRUE(firstReturned);
}

} // namespace
