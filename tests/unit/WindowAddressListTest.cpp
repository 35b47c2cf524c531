/*
 * Checks the list that gives each open window a numbered slot for its address. Appending returns
 * the slot, writing an empty text frees it, and the lowest free slot can be found and written
 * again, so the other windows keep their numbers. The last test runs several writers against a
 * reader to show that these calls can overlap.
 */
#include "shell/WindowAddressList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(WindowAddressListTest, ClosedWindowsLeaveTheirSlotForTheNextWindow)
{
    WindowAddressList list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.FindFreeSlot(), -1);

    EXPECT_EQ(list.Append("http://a/"), 0);
    EXPECT_EQ(list.Append("http://b/"), 1);
    EXPECT_EQ(list.Append("http://c/"), 2);
    EXPECT_EQ(list.FindFreeSlot(), -1);

    // Closing a window blanks its slot but does not remove it; removing it would move c from slot
    // 2 and make the number its window holds wrong.
    EXPECT_EQ(list.Write(1, ""), 1); // b closed
    EXPECT_EQ(list.Write(0, ""), 1); // a closed
    EXPECT_EQ(list.FindFreeSlot(), 0);
    EXPECT_EQ(list.Write(0, "http://d/"), 1);
    EXPECT_EQ(list.FindFreeSlot(), 1);
    EXPECT_EQ(list.Slots(), (std::vector<std::string>{"http://d/", "", "http://c/"}));
}

TEST(WindowAddressListTest, WritesToSlotsThatAreGoneAreLeftAlone)
{
    WindowAddressList list;
    list.Append("http://a/");
    // With one address only slot 0 exists: 1 is just past the end, and a write there must not
    // lengthen the list.
    for (int slot : {-1, 1, 7})
        EXPECT_EQ(list.Write(slot, "http://x/"), 0) << slot;
    list.Clear(); // every window closed while a window still held slot 0
    EXPECT_EQ(list.Write(0, "http://late/"), 0);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Slots().empty());
}

// Windows of other threads write while the list is read and saved: no write is lost and every
// window keeps its own slot.
TEST(WindowAddressListTest, WritersAndReadersOnSeveralThreadsKeepEveryAddress)
{
    constexpr int Writers = 4;
    constexpr int WindowsEach = 5000;
    WindowAddressList list;
    // Atomic because this thread clears it while the reader polls it.
    std::atomic<bool> writing{true};
    // A plain int is enough: only the reader changes it, and it is looked at after the reader has
    // been joined.
    int tornReads = 0;
    std::thread reader([&] {
        while (writing) {
            for (const std::string& address : list.Slots()) {
                // Every stored text begins in one of these two ways, so anything else was read
                // halfway through a write.
                if (address.rfind("loading ", 0) != 0 && address.rfind("http://", 0) != 0)
                    ++tornReads;
            }
            if (list.FindFreeSlot() != -1)
                ++tornReads; // no window of this test ever leaves its slot blank
        }
    });
    std::vector<std::thread> writers;
    for (int writer = 0; writer < Writers; ++writer) {
        // The writer number is captured by value, since the loop changes it while the thread runs.
        writers.emplace_back([&list, writer] {
            for (int window = 0; window < WindowsEach; ++window) {
                const std::string name = std::to_string(writer) + "/" + std::to_string(window);
                const int slot = list.Append("loading " + name);
                // The slot from the append stays right even when other threads append in between,
                // because slots are not removed here.
                list.Write(slot, "http://" + name + "/");
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    // Cleared only after the writers are joined, so the reader overlaps their work; then its loop
    // ends and it can be joined.
    writing = false;
    reader.join();
    EXPECT_EQ(tornReads, 0);

    const std::vector<std::string> slots = list.Slots();
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(Writers * WindowsEach));
    // All 4 * 5000 names differ, so 20000 distinct addresses mean that no two windows shared a
    // slot. One still starting with "loading" would be a lost write.
    const std::set<std::string> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), slots.size());
    for (const std::string& address : slots)
        EXPECT_EQ(address.rfind("http://", 0), 0u) << address;
}
