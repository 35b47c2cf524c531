// The batch list: records of the shop list file, and the states a batch leaves behind.

#include "batch/BatchList.h"
#include "batch/DownloadedAddresses.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchListTest, ListFileRecordsBecomeEntriesWithTheirAddressesRestored)
{
    BatchList list;
    // The third piece lacks both the full "*###" mark and the closing "@#", so it adds no entry
    // and the count is 2.
    const std::string file = CodePage::Utf8ToGbk("红色&#9;长裙*###item.taobao.com/item.htm?id=1@#"
                                                 "外套*###item.taobao.com/item.htm?id=2@#"
                                                 "unfinished*##item");
    // The log names item 2 with "http:" in front and the list without it, yet the second entry
    // must come out as Downloaded.
    const int read = list.AppendListRecords(
        file, MarketSettings(), DownloadedAddresses("http://item.taobao.com/item.htm?id=2;"));
    // An assertion that ends the test here keeps At(0) and At(1) from being called on a shorter
    // list.
    ASSERT_EQ(read, 2);
    // The character reference "&#9;", a tab, comes out as "/" in the title.
    EXPECT_EQ(list.At(0).Title, CodePage::Utf8ToGbk("红色/长裙"));
    EXPECT_EQ(list.At(0).Address, "//item.taobao.com/item.htm?id=1");
    EXPECT_EQ(list.At(0).State, EntryState::NotDownloaded);
    EXPECT_EQ(list.At(1).State, EntryState::Downloaded);
}

TEST(BatchListTest, PassedOverEntriesGoBackAndProgressCountsStates)
{
    BatchList list;
    list.Append({"a", "1", EntryState::Downloaded});
    list.Append({"b", "2", EntryState::PassedOver});
    list.Append({"c", "3", EntryState::NotDownloaded});
    const BatchProgress progress = list.Progress();
    EXPECT_EQ(progress.Done, 1);
    EXPECT_EQ(progress.PassedOver, 1);
    EXPECT_EQ(progress.Left, 1);

    EXPECT_EQ(list.ResetPassedOver(), 1);
    EXPECT_EQ(list.At(1).State, EntryState::NotDownloaded);

    // Taken before Clear, so that the same reference can be tried again on the refilled list.
    const BatchEntryRef second = list.RefTo(1);
    EXPECT_EQ(list.Find(second), &list.At(1));
    // The three entries have indexes 0 to 2, so 3 is just past the end.
    EXPECT_EQ(list.Find(list.RefTo(3)), nullptr);
    EXPECT_EQ(list.Find(BatchEntryRef()), nullptr);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // A new list's entry at the same index is not the one named before the list was cleared.
    list.Append({"d", "4", EntryState::NotDownloaded});
    // A second entry fills index 1 again, so the null result below cannot come from an index out
    // of range.
    list.Append({"e", "5", EntryState::NotDownloaded});
    EXPECT_EQ(list.Find(second), nullptr);
    EXPECT_EQ(list.Find(list.RefTo(1)), &list.At(1));
}

} // namespace
