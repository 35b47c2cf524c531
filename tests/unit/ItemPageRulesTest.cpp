/*
 * Table-driven checks of two decisions about an item page: where its title is cut, and whether an
 * address counts as an item's under default-constructed MarketSettings.
 */
#include "extract/ItemPageRules.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(ItemPageRulesTest, TitleIsCutBeforeTheMarketplaceSuffix)
{
    // A title is kept up to the first spaced suffix, so "A - 淘宝网 B - 淘宝网" gives "A" and not "A -
    // 淘宝网 B". A title with neither suffix gives an empty result, not the whole title.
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
        EXPECT_EQ(ItemPageRules::TitleBeforeMarketSuffix(CodePage::Utf8ToGbk(test.Title)),
                  CodePage::Utf8ToGbk(test.Kept))
            << test.Title;
    }
}

TEST(ItemPageRulesTest, ItemAddressIsAnHttpAddressOnAnItemHost)
{
    const MarketSettings market;
    // The host has to match as a whole. Upper case, a port or a query straight after the host do
    // no harm, but the item host inside a query, at the front of a longer host or before an @ does
    // not count, nor does an address without a scheme.
    const struct
    {
        const char* Address;
        bool Item;
    } cases[] = {
        {"http://item.taobao.com/item.htm?id=1", true},
        {"https://detail.tmall.com/item.htm?id=1", true},
        {"HTTP://ITEM.TAOBAO.COM/item.htm", true},
        {"http://item.taobao.com:80/item.htm?id=1", true},
        {"http://detail.tmall.com?id=1", true},
        {"http://example.com/?from=item.taobao.com", false},
        {"http://item.taobao.com.example.com/item.htm", false},
        {"http://item.taobao.com@example.com/item.htm", false},
        {"file:///tmp/http/detail.tmall.com/item.htm", false},
        {"//item.taobao.com/item.htm?id=1", false},
        {"http://shop1.taobao.com/", false},
        {"", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ItemPageRules::IsItemAddress(test.Address, market), test.Item) << test.Address;
}
