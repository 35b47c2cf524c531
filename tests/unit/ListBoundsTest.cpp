// How far a list synchronisation goes: a page that repeats the page before ends it, and so does
// the page limit.

#include "batch/ListBounds.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Verdict = ListBounds::Verdict;
using Page = std::vector<std::string>;

// One list and the verdict expected after each of its pages, so Pages and Verdicts have the same
// length.
struct RepeatCase
{
    // Becomes part of the GoogleTest test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Name;
    std::vector<Page> Pages;
    std::vector<Verdict> Verdicts;
};

class ListRepeatTest : public ::testing::TestWithParam<RepeatCase>
{
};

TEST_P(ListRepeatTest, OnlyTheSameAddressesInTheSameOrderRepeatThePageBefore)
{
    ListBounds bounds;
    bounds.Restart();
    std::vector<Verdict> verdicts;
    for (const Page& page : GetParam().Pages)
        verdicts.push_back(bounds.PageRead(page));
    // Comparing the whole vectors also pins the verdicts before the last one: {A}, {B}, {A} must
    // give GoOn three times.
    EXPECT_EQ(verdicts, GetParam().Verdicts);
}

const std::string A = "//item.taobao.com/item.htm?id=1";
const std::string B = "//item.taobao.com/item.htm?id=2";

// The two empty cases belong together: a first page without items goes on, while a second one is a
// repeat. Having read no page yet must therefore stay distinct from having read an empty page.
INSTANTIATE_TEST_SUITE_P(
    Pages, ListRepeatTest,
    ::testing::Values(
        RepeatCase{"samePageAgain", {{A, B}, {A, B}}, {Verdict::GoOn, Verdict::Repeated}},
        RepeatCase{"otherOrder", {{A, B}, {B, A}}, {Verdict::GoOn, Verdict::GoOn}},
        RepeatCase{"morePage", {{A}, {A, B}}, {Verdict::GoOn, Verdict::GoOn}},
        RepeatCase{"fewerPage", {{A, B}, {A}}, {Verdict::GoOn, Verdict::GoOn}},
        // Only the page right before counts.
        RepeatCase{"earlierPage", {{A}, {B}, {A}}, {Verdict::GoOn, Verdict::GoOn, Verdict::GoOn}},
        RepeatCase{"firstPageEmpty", {{}}, {Verdict::GoOn}},
        RepeatCase{"emptyAfterEmpty", {{}, {}}, {Verdict::GoOn, Verdict::Repeated}},
        RepeatCase{"emptyAfterItems", {{A}, {}}, {Verdict::GoOn, Verdict::GoOn}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The third read shows that Restart only drops the remembered page: comparison goes on from the
// next page, so {A} after {A} is a repeat again.
TEST(ListBoundsTest, NewSynchronisationForgetsThePageBefore)
{
    ListBounds bounds;
    EXPECT_EQ(bounds.PageRead({A}), Verdict::GoOn);
    bounds.Restart();
    EXPECT_EQ(bounds.PageRead({A}), Verdict::GoOn);
    EXPECT_EQ(bounds.PageRead({A}), Verdict::Repeated);
}

TEST(ListBoundsTest, SynchronisationStopsAtThePageLimitUntilItStartsAnew)
{
    ListBounds bounds;
    // Each page holds a different text, otherwise Repeated would come before the limit is reached.
    // The loop stops one page short of PageLimit, and the assertion ends the test at the first
    // wrong verdict.
    for (int page = 1; page < ListBounds::PageLimit; ++page)
        ASSERT_EQ(bounds.PageRead({std::to_string(page)}), Verdict::GoOn) << page;
    // The page that reaches the limit already gets the verdict, and reading further pages does not
    // clear it; only Restart does.
    EXPECT_EQ(bounds.PageRead({"1000"}), Verdict::PageLimitMet);
    EXPECT_EQ(bounds.PageRead({"1001"}), Verdict::PageLimitMet);
    bounds.Restart();
    EXPECT_EQ(bounds.PageRead({"1"}), Verdict::GoOn);
    EXPECT_EQ(ListBounds::PageLimitText(), CodePage::Utf8ToGbk("宝贝列表超过1000页,同步已停止"));
}

} // namespace
