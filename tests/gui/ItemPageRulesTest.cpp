/*
 * Checks plain text rules: where a page title is cut, which addresses count as a market page,
 * which paths are URL lists, and how a file-type list is rewritten for the file dialog. Each test
 * hands literal input to a function and compares what comes back, so the tests share no state and
 * can run in any order.
 */
#include "app/ItemPageRules.h"
#include "app/CRavlinDoc.h"
#include "platform/CodePage.h"
#include "uisupport/UserPrompts.h"

#include <gtest/gtest.h>

TEST(ItemPageRulesTest, TitleIsCutBeforeTheMarketplaceSuffix)
{
    // A title without the hyphenated suffix gives an empty string and not the whole title, as the
    // fifth case shows.
    const struct
    {
        const char* Title;
        const char* Kept;
    } cases[] = {
        {"连衣裙 - 淘宝网", "连衣裙"},
        {"连衣裙-淘宝网", "连衣裙"},
        {"A - 淘宝网 B - 淘宝网", "A"},
        {"A-淘宝网 B - 淘宝网", "A-淘宝网 B"}, // the spaced suffix is looked for first
        {"连衣裙 淘宝网", ""},
        {"", ""},
    };
    for (const auto& test : cases) {
        // The rule works on GBK bytes, so both sides are converted; the failure message prints the
        // UTF-8 title.
        EXPECT_EQ(ItemPageRules::TitleBeforeMarketSuffix(CodePage::Utf8ToGbk(test.Title)),
                  CodePage::Utf8ToGbk(test.Kept))
            << test.Title;
    }
}

TEST(ItemPageRulesTest, MarketAddressIsAPlainCaseSensitiveSearchForEitherDomain)
{
    const MarketSettings market;
    const struct
    {
        const char* Address;
        bool Market;
    } cases[] = {
        {"http://item.taobao.com/item.htm?id=1", true},
        {"http://detail.tmall.com/item.htm?id=1", true},
        {"http://example.com/?from=taobao.com", true},
        {"http://ITEM.TAOBAO.COM/item.htm", false},
        {"http://example.com/", false},
        {"", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ItemPageRules::IsMarketAddress(test.Address, market), test.Market)
            << test.Address;
}

TEST(ItemPageRulesTest, UrlListsAreKnownByTheirExtensionInAnyCase)
{
    EXPECT_TRUE(CRavlinDoc::IsUrlListPath("/a/list.lhtm"));
    EXPECT_TRUE(CRavlinDoc::IsUrlListPath("/a/LIST.LHTM"));
    EXPECT_FALSE(CRavlinDoc::IsUrlListPath("/a/list.html"));
    EXPECT_FALSE(CRavlinDoc::IsUrlListPath("/a/list.lhtm.txt"));
}

TEST(ItemPageRulesTest, FileTypeListsBecomeTheDialogsFilters)
{
    // Semicolons between patterns become spaces and "*.*" becomes "*"; one or two closing bars add
    // no empty filter.
    EXPECT_EQ(
        UserPrompts::DialogFilter("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||"),
        "HTML Files (*.htm *.html);;All Files (*)");
    EXPECT_EQ(UserPrompts::DialogFilter("AVI File (*.avi)|*.avi|All files (*.*)|*.*|"),
              "AVI File (*.avi);;All files (*)");
}
