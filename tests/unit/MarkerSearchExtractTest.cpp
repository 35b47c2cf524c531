#include "extract/MarkerCursor.h"
#include "extract/MarkerSearch.h"
#include "extract/SpellingPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(MarkerSearchTest, SearchesStayInsideTheText)
{
    EXPECT_EQ(MarkerSearch::Find("abc", "c", -5), 2);
    EXPECT_EQ(MarkerSearch::Find("abc", "c", 3), -1);
    EXPECT_EQ(MarkerSearch::Find("abc", "", 3), 3);
    EXPECT_EQ(MarkerSearch::Find("abc", "", 4), -1);
    EXPECT_EQ(MarkerSearch::Cut("abcdef", -3, 2), "ab");
    EXPECT_EQ(MarkerSearch::Cut("abcdef", 4, -1), "");
    EXPECT_EQ(MarkerSearch::Cut("abcdef", 4, 99), "ef");
    EXPECT_EQ(MarkerSearch::FindLastBefore("a,b,c", ",", 3), 1);
    EXPECT_EQ(MarkerSearch::FindLastBefore("a,b,c", ",", -1), -1);
}

// The search looks for a marker's least common byte first; wherever that byte sits in the marker,
// and however close to either end of the text a match lies, every start finds the first match.
TEST(MarkerSearchTest, FindGivesTheFirstMatchFromEveryStart)
{
    const std::string text = "</SPAN></span><SPAN>aZ\xb2\xfaZa</SPAN>ZaZa\"x\"";
    for (const char* marker : {"</SPAN>", "<SPAN>", "Za", "aZ", "ZaZa", "\xb2\xfa", "\"x\"", "x\"",
                               "</span>", "<", "zz"}) {
        for (long from = -1; from <= static_cast<long>(text.size()) + 1; ++from) {
            const auto plain =
                std::string_view(text).find(marker, static_cast<std::size_t>(std::max(from, 0L)));
            const long expected =
                plain == std::string_view::npos || from > static_cast<long>(text.size())
                    ? -1
                    : static_cast<long>(plain);
            EXPECT_EQ(MarkerSearch::Find(text, marker, from), expected)
                << marker << " from " << from;
        }
    }
}

TEST(MarkerSearchTest, OnePassSearchFindsWhatEachSearchFinds)
{
    const std::string text = "xxabcabd\xb2\xfa\xc6\xb7"
                             "ab";
    const std::vector<std::string> markers = {
        "abd",
        "ab",
        "abc",
        "ab",
        "zz",
        "",
        "b",
        "\xc6\xb7"
        "ab",
        "abx",
        "b\xb2",
    };
    const std::vector<long> found = MarkerSearch::FindEach(text, markers);
    ASSERT_EQ(found.size(), markers.size());
    for (std::size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(found[i], MarkerSearch::Find(text, markers[i])) << i;
}

// Names that start with a Chinese character are looked for only where a high byte stands: a run
// of mark-up is passed over eight bytes at a time, and a name right after one, at the text's end
// or split over two runs of eight is found all the same.
TEST(MarkerSearchTest, OnePassSearchOfChineseNamesPassesOverMarkup)
{
    const std::string name = "\xb2\xfa\xc6\xb7";  // two characters
    const std::string other = "\xc6\xb7\xb2\xfa"; // the same two the other way round
    for (std::size_t markup = 0; markup <= 17; ++markup) {
        const std::string text = std::string(markup, '<') + "\xb2" + other + "a" + name;
        const std::vector<std::string> markers = {name, other, name + "a", "\xfa\xc6\xb7\xb2"};
        const std::vector<long> found = MarkerSearch::FindEach(text, markers);
        for (std::size_t i = 0; i < markers.size(); ++i)
            EXPECT_EQ(found[i], MarkerSearch::Find(text, markers[i])) << markup << " " << i;
    }
}

TEST(MarkerSearchTest, SpellingPairFindsWhatTheFirstThenTheSecondSpellingFinds)
{
    const std::string text = "<span>a</span><SPAN>b</SPAN><span>c";
    SpellingPair upperFirst(text, "<SPAN>", "<span>");
    SpellingPair absentFirst(text, "<EM>", "<span>");
    for (long from = -2; from <= static_cast<long>(text.size()) + 1; ++from) {
        EXPECT_EQ(upperFirst.Find(from), MarkerSearch::FindEither(text, "<SPAN>", "<span>", from))
            << from;
        EXPECT_EQ(absentFirst.Find(from), MarkerSearch::FindEither(text, "<EM>", "<span>", from))
            << from;
    }
}

// Starts forwards, on the spot, past the answer before, back again, and past the end: each
// search answers what a search of its own would.
TEST(MarkerSearchTest, MarkerCursorFindsWhatEachSearchFinds)
{
    const std::string text = "ab..ab....ab";
    const long starts[] = {0, 0, 1, 3, 4, 5, 2, -3, 11, 10, 12, 13, 99, 1, 7};
    for (const char* marker : {"ab", "b.", "zz"}) {
        MarkerCursor cursor(text, marker);
        for (const long from : starts)
            EXPECT_EQ(cursor.Find(from), MarkerSearch::Find(text, marker, from))
                << marker << " from " << from;
    }
}

} // namespace
