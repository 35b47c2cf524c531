/*
 * Checks how an address typed into the browser is remembered, tidied, completed and told apart
 * from search words. The history tests fill an in-memory profile through numbered keys, let the
 * history load or add, then read the same keys back, so both the returned list and the stored form
 * are pinned. Completion carries state from one call to the next, so the order of calls within a
 * test matters. Normalising and the search-word test are plain functions of their text and run
 * from tables.
 */
#include "shell/AddressCompletion.h"
#include "shell/TypedAddressHistory.h"
#include "shell/TypedWords.h"

#include "MemoryProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys count from 1, and the lowest number holds the newest address.
std::string Key(int number)
{
    return "url" + std::to_string(number);
}

// Members are built in the order they are declared, so the profile must come before the history
// that is given it.
class TypedAddressHistoryTest : public ::testing::Test
{
protected:
    void Store(int number, const std::string& address)
    {
        profile.WriteString("History", Key(number), address);
    }
    // The "-" default tells a key that was never written from one that holds an empty text.
    std::string Stored(int number) const { return profile.GetString("History", Key(number), "-"); }

    MemoryProfile profile;
    TypedAddressHistory history{profile};
};

TEST_F(TypedAddressHistoryTest, LoadsStoredAddressesNewestFirst)
{
    Store(1, "http://a/");
    Store(2, "http://b/");
    Store(3, "http://c/");
    EXPECT_EQ(history.Load(), (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
}

// Reading stops at the first missing key: with url2 absent, url3 is not reached.
TEST_F(TypedAddressHistoryTest, GapEndsTheHistory)
{
    Store(1, "http://a/");
    Store(3, "http://c/");
    EXPECT_EQ(history.Load(), (std::vector<std::string>{"http://a/"}));
}

// The history is loaded before the add, so the new address goes in front of a and b, which move to
// url2 and url3.
TEST_F(TypedAddressHistoryTest, AddPutsAddressFirstAndShiftsTheKeys)
{
    Store(1, "http://a/");
    Store(2, "http://b/");
    history.Load();
    history.Add("http://new/");
    EXPECT_EQ(Stored(1), "http://new/");
    EXPECT_EQ(Stored(2), "http://a/");
    EXPECT_EQ(Stored(3), "http://b/");
    EXPECT_EQ(Stored(4), "-");
}

TEST_F(TypedAddressHistoryTest, AddKeepsDuplicates)
{
    history.Load();
    history.Add("http://a/");
    history.Add("http://a/");
    EXPECT_EQ(Stored(1), "http://a/");
    EXPECT_EQ(Stored(2), "http://a/");
}

// After the loop url1 to url25 hold old1 to old25. The add moves each one down by a key, so old24
// ends in url25 and old25 falls out instead of reaching url26.
TEST_F(TypedAddressHistoryTest, TwentySixthAddressDropsTheOldest)
{
    for (int number = 1; number <= TypedAddressHistory::Capacity; ++number)
        Store(number, "http://old" + std::to_string(number) + "/");
    ASSERT_EQ(history.Load().size(), 25u);

    history.Add("http://new/");

    EXPECT_EQ(history.Entries().size(), 25u);
    EXPECT_EQ(Stored(1), "http://new/");
    EXPECT_EQ(Stored(25), "http://old24/");
    EXPECT_EQ(Stored(26), "-");
}

TEST_F(TypedAddressHistoryTest, LoadReadsNoMoreThanTwentyFiveKeys)
{
    for (int number = 1; number <= 26; ++number)
        Store(number, "http://x" + std::to_string(number) + "/");
    EXPECT_EQ(history.Load().size(), 25u);
}

TEST(TypedAddressNormaliseTest, AddsSlashOnlyAfterABareHostName)
{
    const struct
    {
        const char* typed;
        const char* normalised;
    } cases[] = {
        {"http://intranet", "http://intranet/"},
        {"http://localhost:8080", "http://localhost:8080/"},
        {"http://www.taobao.com", "http://www.taobao.com"},
        {"http://host/page.htm", "http://host/page.htm"},
        {"http://host/", "http://host/"},
        {"www.taobao.com", "www.taobao.com"},
        {"intranet", "intranet"},
        {"a.b/c", "a.b/c/"},
        {"   ", "   "},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedAddressHistory::Normalise(c.typed), c.normalised) << c.typed;
}

class AddressCompletionTest : public ::testing::Test
{
protected:
    AddressCompletion completion;
    std::vector<std::string> items{"http://item.taobao.com/", "http://www.taobao.com/",
                                   "http://www.tmall.com/"};
};

TEST_F(AddressCompletionTest, OffersTheFirstItemThatBeginsWithTheText)
{
    EXPECT_EQ(completion.Complete("http://www.t", items), 1);
    EXPECT_EQ(completion.Complete("http://www.tm", items), 2);
}

TEST_F(AddressCompletionTest, NoItemContinuesTheText)
{
    EXPECT_EQ(completion.Complete("http://www.x", items), -1);
    EXPECT_EQ(completion.Complete("HTTP://www", items), -1) << "comparison is case-sensitive";
    EXPECT_EQ(completion.Complete("http://www.taobao.com/extra", items), -1);
}

// The completion remembers the text of the last call. Without that, deleting the proposed tail
// would bring it straight back.
TEST_F(AddressCompletionTest, UnchangedTextDoesNotCompleteAgain)
{
    EXPECT_EQ(completion.Complete("http://w", items), 1);
    // Deleting the selected tail leaves the typed text: it stays as it is.
    EXPECT_EQ(completion.Complete("http://w", items), -1);
    // Deleting one more character completes from the shorter text.
    EXPECT_EQ(completion.Complete("http://", items), 0);
}

// The second "h" would give -1 as unchanged text if the empty call between did not reset the
// memory.
TEST_F(AddressCompletionTest, EmptyTextForgetsTheLastText)
{
    EXPECT_EQ(completion.Complete("h", items), 0);
    EXPECT_EQ(completion.Complete("", items), -1);
    EXPECT_EQ(completion.Complete("h", items), 0);
}

TEST_F(AddressCompletionTest, PrefixOfMultibyteText)
{
    const std::vector<std::string> chinese{"http://搜索/宝贝"};
    EXPECT_EQ(completion.Complete("http://搜", chinese), 0);
}

TEST(TypedWordsTest, TextWithASpaceOrWithoutAnyAddressSignIsWords)
{
    struct Case
    {
        const char* Typed;
        bool Words;
    };
    // Outer spaces do not count, but a space inside makes the text words whatever else it holds.
    // Otherwise a dot, a colon, a slash or the name localhost in any case marks an address. Blank
    // text is not words either.
    const Case cases[] = {
        {"dress red", true},
        {"连衣裙", true},
        {"intranet", true},
        {"红色 taobao.com", true}, // a space wins over the dot
        {"http://a b/", true},
        {"taobao.com", false},
        {"127.0.0.1:8080", false},
        {"localhost", false},
        {"localhost:8080", false},
        {"about:blank", false},
        {"/usr/share/doc", false},
        {"item.htm?id=1", false},
        {" taobao.com ", false}, // spaces around an address are no words
        {"   ", false},
        {"", false},
        {"LocalHost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedWords::AreSearchWords(c.Typed), c.Words) << '"' << c.Typed << '"';
}

} // namespace
