// What both list flows do alike, whichever pages they read: the shop list and the archive list on
// their benches, each case run over both.

#include "ListFlowBenches.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace ListFlowBenches;

template <class Bench> class ListFlowsTest : public ::testing::Test, protected Bench
{
};

struct BenchNames
{
    template <class Bench> static std::string GetName(int) { return Bench::Name; }
};

using Benches = ::testing::Types<ShopListBench, HistoryListBench>;
TYPED_TEST_SUITE(ListFlowsTest, Benches, BenchNames);

// A list file that cannot be written is said once; the list still fills on screen.
TYPED_TEST(ListFlowsTest, ListFileThatCannotBeWrittenIsSaidOnce)
{
    const std::filesystem::path file = this->bench.work / TypeParam::ListFileName;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // Not empty, so that a sync that deletes the list file cannot take it away.
    ItemPages::WriteFile(file / "keep", "");
    ASSERT_TRUE(this->ListAll());
    EXPECT_EQ(this->view.Rows.size(), TypeParam::ItemsListed);
    EXPECT_EQ(this->view.Messages, std::vector<std::string>{TypeParam::NotSavedMessage});
}

// While a batch download works through the batch list, neither preparing the list again nor
// syncing touches it.
TYPED_TEST(ListFlowsTest, DownloadRunningKeepsTheBatch)
{
    this->bench.batch.Append({"kept", "7", EntryState::NotDownloaded});
    this->bench.batch.SetInRun(true);
    this->flow.PrepareList();
    EXPECT_EQ(this->view.Rows, std::vector<std::string>{"kept|7"});
    this->flow.OnSync();
    EXPECT_EQ(this->view.Messages,
              std::vector<std::string>{"正在批量下载宝贝,请等下载完成或关闭下载窗口后再同步!"});
    QTest::qWait(20);
    EXPECT_TRUE(this->browser.Navigations().empty());
    EXPECT_EQ(this->bench.batch.Size(), 1u);
    EXPECT_EQ(this->view.Rows, std::vector<std::string>{"kept|7"});
}

TYPED_TEST(ListFlowsTest, DownloadedEntriesAreMarkedWhenTheDownloadCloses)
{
    ASSERT_TRUE(this->ListAll());
    this->bench.batch.At(3).State = EntryState::Downloaded;
    this->bench.batch.At(7).State = EntryState::Downloaded;
    this->flow.OnMarkDownloaded();
    EXPECT_EQ(this->view.Marked, (std::vector<int>{3, 7}));
}

} // namespace
