/*
 * Checks how title, category, price, location and main picture name are cut out of the GBK bytes
 * of an item page. An ItemRecord carries the state: a test fills PageText, often presets other
 * fields with stale values, calls a CItemPageParser function and compares what was returned or
 * left in the record. Live and archived pages have separate extractors that differ in which
 * closing tag they try first and in what they do to a field whose marker is missing, so an
 * expectation for one does not hold for the other. GetPrice prefers the price already in the
 * record and falls back to the page text.
 */
#include "extract/CItemPageParser.h"
#include "extract/GbkMarkers.h"
#include "extract/ItemRecord.h"
#include "extract/PublishSettings.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Used on both sides of a comparison: on page text going in and on expected text, so the literals
// can stay readable UTF-8.
std::string G(const std::string& utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

// The constants are held as bytes that cannot be checked by eye. Comparing them with converted
// text shows a mistyped byte, and the message names the marker in UTF-8.
TEST(GbkMarkersTest, EveryMarkerIsTheGbkSpellingOfItsText)
{
    const std::vector<std::pair<std::string_view, const char*>> markers = {
        {GbkMarkers::Tmall, "天猫"},
        {GbkMarkers::MarketTitleSuffix, "-淘宝网"},
        {GbkMarkers::SpacedMarketTitleSuffix, " - 淘宝网"},
        {GbkMarkers::LocationLabel, "所 在 地："},
        {GbkMarkers::Brand, "品牌"},
        {GbkMarkers::SuitableFor, "适用"},
        {GbkMarkers::ItemNumber, "货号"},
        {GbkMarkers::Model, "型号"},
        {GbkMarkers::Series, "系列"},
        {GbkMarkers::WideColon, "："},
        {GbkMarkers::ProductParameters, "产品参数"},
        {GbkMarkers::DescriptionLoading, "描述加载中"},
        {GbkMarkers::Freight, "运费"},
        {GbkMarkers::Pager, "到第"},
        {GbkMarkers::NothingFound, "没找到"},
    };
    for (const auto& [marker, text] : markers)
        EXPECT_EQ(std::string(marker), G(text)) << text;
}

// An empty Override means that the title has to come from the page.
struct TitleCase
{
    const char* What;
    const char* Page;
    const char* Override;
    const char* Expected;
};

TEST(ItemTitleTest, RawTitleFollowsTheTagSpellingsAndDropsTheSuffixes)
{
    // The start tag is tried in lower case first, then in upper case, and has to stand after
    // position 0. The end tag is found independently of the start's spelling, so
    // "<title>A</TITLE>" gives A. A title without an end tag is empty, not the rest of the page.
    // An override is returned untouched, even with the marketplace suffix on it.
    const TitleCase cases[] = {
        {"marketplace suffix", "<html><title>连衣裙X-淘宝网</title>", "", "连衣裙X"},
        {"mall suffix with the mall domain", "<html><TITLE>Y-tmall.com天猫</TITLE>", "", "Y"},
        {"title element at position 0 is not a title", "<title>Z</title>", "", ""},
        {"upper-case end searched from the start", "<html><title>A</TITLE>", "", "A"},
        {"lower-case start wins over an earlier upper-case one",
         "<html><TITLE>B</TITLE><title>C</title>", "", "C"},
        {"no end tag", "<html><title>D", "", ""},
        {"references are decoded, spaces stay",
         "<html><title> a&amp;b&#9;&quot;c&quot; -淘宝网</title>", "", " a&b\t\"c\" "},
        {"the caller's title wins", "<html><title>E-淘宝网</title>", "自选-淘宝网", "自选-淘宝网"},
    };
    const MarketSettings market;
    for (const TitleCase& c : cases) {
        // A fresh record for each case, so nothing left by the case before can supply a title.
        ItemRecord record;
        record.PageText = G(c.Page);
        record.TitleOverride = G(c.Override);
        EXPECT_EQ(CItemPageParser::GetRawTitle(record, market), G(c.Expected)) << c.What;
    }
}

TEST(ItemTitleTest, MallSuffixUsesTheConfiguredDomain)
{
    ItemRecord record;
    // Two mall suffixes follow each other here. Only the one with the configured domain goes,
    // although it is not at the end, and the other stays as ordinary title text.
    record.PageText = G("<html><title>Y-mall.example天猫-tmall.com天猫</title>");
    MarketSettings market;
    market.MallDomain = "mall.example";
    EXPECT_EQ(CItemPageParser::GetRawTitle(record, market), G("Y-tmall.com天猫"));
}

// The switches are texts, with "T" for on; both "F" and an empty string act as off. Expected is
// what becomes of the title "X X".
struct NamingCase
{
    const char* What;
    const char* NameMode;
    const char* PrefixOn;
    const char* SuffixOn;
    const char* FindText;
    const char* Expected;
};

TEST(ItemTitleTest, NamingRuleIsPrefixAndSuffixOrFindAndReplace)
{
    // NameMode picks one of two rules that never mix. With "T", "A" and "S" are put around "X X",
    // giving "AX XS", and FindText is ignored. Otherwise the prefix and suffix are ignored even
    // when switched on, and each "X" becomes "YY"; an empty FindText changes nothing.
    const NamingCase cases[] = {
        {"prefix only", "T", "T", "F", "", "AX X"},
        {"prefix and suffix", "T", "T", "T", "", "AX XS"},
        {"suffix only", "T", "", "T", "", "X XS"},
        {"find and replace ignored while adding", "T", "F", "F", "X", "X X"},
        {"prefix ignored without the naming mode", "F", "T", "T", "", "X X"},
        {"find and replace, every occurrence", "F", "T", "T", "X", "YY YY"},
    };
    for (const NamingCase& c : cases) {
        PublishSettings settings;
        settings[PublishSettings::NameMode] = c.NameMode;
        settings[PublishSettings::PrefixOn] = c.PrefixOn;
        // The prefix, suffix and replacement texts are set in every case, so only the switches and
        // FindText decide which of them show up in the result.
        settings[PublishSettings::PrefixText] = "A";
        settings[PublishSettings::SuffixOn] = c.SuffixOn;
        settings[PublishSettings::SuffixText] = "S";
        settings[PublishSettings::FindText] = c.FindText;
        settings[PublishSettings::ReplaceText] = "YY";
        std::string title;
        CItemPageParser::ApplyNamingRule(settings, "X X", title);
        EXPECT_EQ(title, c.Expected) << c.What;
    }
}

TEST(ItemTitleTest, GetTitleAppliesTheRuleOnceAndLeavesTheOverride)
{
    PublishSettings settings;
    settings[PublishSettings::NameMode] = "T";
    settings[PublishSettings::PrefixOn] = "T";
    settings[PublishSettings::PrefixText] = "A";
    ItemRecord record;
    record.PageText = G("<html><title>X-淘宝网</title>");
    const MarketSettings market;
    EXPECT_EQ(CItemPageParser::GetTitle(record, settings, market), "AX");
    // The second call must not build on the first: if the named title were stored back as the raw
    // one, this would give "AAX".
    EXPECT_EQ(CItemPageParser::GetTitle(record, settings, market), "AX");
    record.TitleOverride = "T1";
    EXPECT_EQ(CItemPageParser::GetTitle(record, settings, market), "AT1");
    // The naming rule works on a copy; the override in the record stays as the caller set it, so a
    // later call starts from "T1" again.
    EXPECT_EQ(record.TitleOverride, "T1");
}

// An empty Price means no price was found. An empty CategoryId means a marker was found without a
// usable id, which differs from "old", where no marker was found at all.
struct LivePageCase
{
    const char* What;
    const char* Page;
    const char* CategoryId; // the record's category after extraction ("old" when kept)
    const char* Price;
};

TEST(LiveItemPageTest, CategoryAndPriceFollowTheirFirstMatchingRule)
{
    // Rules are tried in order and the first match decides. For the price: the J_StrPrice element,
    // then defaultItemPrice, then the emphasis tag. For the category: the item link, categoryId,
    // then the cid variable. Most cases start with "x" because a match at position 0 counts as
    // none for most markers; categoryId is the exception.
    const LivePageCase cases[] = {
        {"price box: the marker inside J_StrPriceModBox is skipped, range cut",
         "x<div id=\"J_StrPriceModBox\"><strong id=\"J_StrPrice\" >12.00 - 15.00</strong>", "old",
         "12.00"},
        {"struck price ends at </del>",
         "x<strong id=\"J_StrPrice\" >30.00</del><em>28.00</em></strong>", "old", "30.00"},
        {"leftover tb-rmb-num mark-up keeps the emphasis text",
         "x<strong id=\"J_StrPrice\" ><em class=\"tb-rmb-num\">58.00</em></strong>", "old",
         "58.00"},
        {"upper-case strong end wins", "x<strong id=\"J_StrPrice\" >1.00</strong>2.00</STRONG>",
         "old", "1.00</strong>2.00"},
        {"price box marker at position 0 does not count",
         "J_StrPrice\" >9.00</strong>\"defaultItemPrice\":\"99.00\"", "old", "99.00"},
        {"default item price", "x\"defaultItemPrice\":\"99.00\",\"other\":\"1\"", "old", "99.00"},
        {"emphasis: upper-case tag tried first", "x<em>7.50</em><EM>8.00</EM>", "old", "8.00"},
        {"no price marker at all", "x<p>nothing</p>", "old", ""},
        {"category from the item link", "xcategory=item%5f50010850&y", "50010850", ""},
        {"category id cut at a quote", "xcategoryId=123\"more&z", "123", ""},
        {"category id at position 0 counts", "categoryId=77&", "77", ""},
        {"item link at position 0 falls through", "category=item%5f9&categoryId=7&", "7", ""},
        {"category from the cid variable", "var x = { cid:'1512', y:1 }", "1512", ""},
        {"category id without an ampersand is empty", "xcategoryId=5", "", ""},
    };
    for (const LivePageCase& c : cases) {
        ItemRecord record;
        record.PageText = c.Page;
        // Both fields start out filled to show the difference: the category keeps its old value
        // when no rule matches, while the price is always overwritten, if need be with an empty
        // text.
        record.CategoryId = "old";
        record.Price = "stale";
        CItemPageParser::ExtractPriceAndCategory(record);
        EXPECT_EQ(record.CategoryId, c.CategoryId) << c.What;
        EXPECT_EQ(record.Price, c.Price) << c.What;
    }
}

TEST(ArchivedItemPageTest, FieldsComeInOrderAroundThePictureStep)
{
    ItemRecord record;
    // Holds both spellings of the closing tag. Archived pages look for the lower-case one first,
    // so the price runs on over "</STRONG>99"; on live pages the upper-case one would win.
    record.PageText = G("xcategory=item_50012043&a=1<strong class=J_StrPrice>66.00</STRONG>"
                        "99</strong><li><span>所 在 地：</span>浙江 杭州</li>");
    std::string seenCategory;
    // A value the parser would not produce, so the check below can tell an empty price from a
    // callback that never ran.
    std::string seenPrice = "unset";
    // The callback runs between the fields: the category is already set when it is called, price
    // and location are not. Code in it must not rely on the later two.
    const int found = CItemPageParser::ExtractArchivedFields(record, [&](ItemRecord& r) {
        seenCategory = r.CategoryId;
        seenPrice = r.Price;
    });
    EXPECT_EQ(seenCategory, "50012043");
    EXPECT_EQ(seenPrice, "");
    // Lower-case closing tag first on archived pages.
    EXPECT_EQ(record.Price, "66.00</STRONG>99");
    // The blank between province and city is taken out.
    EXPECT_EQ(record.Location, G("浙江杭州"));
    // The result is 3 on a page where category, price and location are all present.
    EXPECT_EQ(found, 3);
}

// The callback is left out here, so the extractor has to work without a picture step.
TEST(ArchivedItemPageTest, MissingMarkersEmptyOrKeepTheirFields)
{
    struct Case
    {
        const char* What;
        const char* Page;
        const char* Price;
        const char* Location;
    } const cases[] = {
        {"emphasis with lower-case tag first", "x<EM>1.00</EM><em>2.00</em>", "2.00", "old"},
        {"label without a closing span in the window",
         "x<li>所 在 地：上海上海上海上海上海上海上海上海上海上海上海</span></li>", "", "old"},
        {"label without a closing item", "x所 在 地：</span>北京", "", ""},
        {"label at position 0 is not a label", "所 在 地：</span>北京</li>", "", "old"},
    };
    for (const auto& c : cases) {
        ItemRecord record;
        record.PageText = G(c.Page);
        record.CategoryId = "old";
        record.Location = G("old");
        CItemPageParser::ExtractArchivedFields(record);
        // Unlike on live pages, a missing category marker empties the field instead of keeping the
        // old value.
        EXPECT_EQ(record.CategoryId, "") << c.What;
        EXPECT_EQ(record.Price, c.Price) << c.What;
        EXPECT_EQ(record.Location, G(c.Location)) << c.What;
    }
}

// The price marker after the skipped first 1000 bytes, then `empty` text runs without a dot
// before the run "1.5".
std::string PageWithEmptyRuns(int empty)
{
    // A run is the text between ">" and the next "<". Each "><b" adds one empty run, so
    // PageWithEmptyRuns(19) makes "1.5" the twentieth run and PageWithEmptyRuns(20) the
    // twenty-first, one past the last that is read.
    std::string page = std::string(1000, ' ') + "J_StrPrice";
    for (int i = 0; i < empty; ++i)
        page += "><b";
    return page + ">1.5<";
}

TEST(GetPriceTest, FallsBackToTheFirstTextRunWithADotAfterThePriceMarker)
{
    // Puts the marker at byte 1000, the first offset where it is seen. Blanks are one byte in GBK
    // too, so the conversion below does not move it.
    const std::string filler(1000, ' ');
    struct Case
    {
        const char* What;
        std::string Page;
        const char* Price;
        const char* Expected;
    } const cases[] = {
        {"the record's price wins", filler + "J_StrPrice\"><b>1.00</b>", "5.00", "5.00"},
        {"runs are scanned up to the first with a dot",
         filler + "<span id=\"J_StrPrice\"><b>¥</b><b>12.00 - 15.00</b>", "", "12.00"},
        {"a marker in the first 1000 bytes is not seen",
         "J_StrPrice\"><b>1.00</b>" + std::string(990, ' '), "", ""},
        {"a run without a closing tag", filler + "J_StrPrice>1.00", "", ""},
        {"the twentieth run is still read", PageWithEmptyRuns(19), "", "1.5"},
        {"twenty runs without a dot", PageWithEmptyRuns(20), "", ""},
    };
    for (const auto& c : cases) {
        ItemRecord record;
        record.PageText = G(c.Page);
        record.Price = c.Price;
        EXPECT_EQ(CItemPageParser::GetPrice(record), G(c.Expected)) << c.What;
    }
}

TEST(MainPictureTest, NameStartsAfterTheLastSlashBeforeTheFirstJpg)
{
    // The picture tag is only seen from byte 200 on, so it is pushed there.
    const std::string head(200, ' ');
    // In "/a/b/c.jpg_310x310.jpg" the first ".jpg" follows "c", and the last slash before it is
    // the one in front of "c". The name runs from there to the end of the address, so the size
    // ending stays on it.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/c.jpg_310x310.jpg", "c.jpg_310x310.jpg"},
        {"http://img01.taobaocdn.com/bao/uploaded/i1/T1x.jpg", "T1x.jpg"},
        {"http://img01.example/a/b.png", "/img01.example/a/b.png"},
        {"pic.jpg", "pic.jpg"},
        {"", ""},
    };
    for (const auto& [url, name] : cases) {
        std::string gotUrl = "previous";
        std::string gotName;
        const std::string page = head + "<img id=\"J_ImgBooth\" src=\"" + url + "\" />";
        // An empty src still counts as found: the result is 1, and the previous address is
        // replaced by an empty one.
        EXPECT_EQ(CItemPageParser::GetMainPictureName(page, gotUrl, gotName), 1) << url;
        EXPECT_EQ(gotUrl, url);
        EXPECT_EQ(gotName, name) << url;
    }
}

TEST(MainPictureTest, AddressIsKeptWhenThePageHasNone)
{
    // Three ways to have no address: the tag stands before byte 200, the closing quote of src is
    // missing, or there is no src at all.
    const std::string pages[] = {
        "<img id=\"J_ImgBooth\" src=\"/x/early.jpg\" />" + std::string(200, ' '),
        std::string(200, ' ') + "<img id=\"J_ImgBooth\" src=\"/x/open.jpg",
        std::string(200, ' ') + "<img id=\"J_ImgBooth\" />",
    };
    for (const std::string& page : pages) {
        std::string url = "/kept/old.jpg";
        std::string name;
        EXPECT_EQ(CItemPageParser::GetMainPictureName(page, url, name), 0) << page;
        EXPECT_EQ(url, "/kept/old.jpg");
        // The result is 0, yet a name is still given; it is worked out from the address the caller
        // passed in.
        EXPECT_EQ(name, "old.jpg");
    }
}

} // namespace
