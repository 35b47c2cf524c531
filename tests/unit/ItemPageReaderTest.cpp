// The rules the item download applies to a loaded page and to its description document.

#include "extract/ItemPageReader.h"
#include "extract/ItemRecord.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"

#include <gtest/gtest.h>

namespace {

// Padding that puts the picture tag past byte 200, where the search for it starts.
const std::string Lead(210, ' ');

// Title is the expected result, already in GBK where it matters; an empty one means that no title
// could be taken.
struct TitleCase
{
    const char* Name;
    std::string Page;
    std::string Title;
};

class PictureTitleTest : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(PictureTitleTest, TakesTheMainPicturesAltText)
{
    ItemRecord record;
    record.PageText = GetParam().Page;
    EXPECT_EQ(ItemPageReader::TitleFromPicture(record, MarketSettings()), GetParam().Title);
}

// The booth picture's alt text comes first, then that of the zoom link's picture, then the page
// title with its marketplace suffix removed. A bare alt ends at the first space, so "Red dress"
// gives only "Red". A quoted alt that is never closed gives nothing, not the rest of the page.
INSTANTIATE_TEST_SUITE_P(
    Pages, PictureTitleTest,
    ::testing::Values(
        TitleCase{"QuotedAlt", Lead + "<img id=\"J_ImgBooth\" alt=\"Red dress\" src=\"x.jpg\">",
                  "Red dress"},
        TitleCase{"BareAltEndsAtASpace", Lead + "<img id=J_ImgBooth alt=Red dress src=x.jpg>",
                  "Red"},
        TitleCase{"AltReferencesAreDecoded",
                  Lead + "<img id=\"J_ImgBooth\" alt=\"Red &amp; &quot;blue&quot;\" src=\"x.jpg\">",
                  "Red & \"blue\""},
        TitleCase{"ZoomLinkWhenNoBooth", "<a id=zoomInLink><img alt=\"Coat\"></a>", "Coat"},
        TitleCase{"BoothBefore200IsNotTheBooth",
                  "<img id=\"J_ImgBooth\" alt=\"Early\"><title>Page title</title>", "Page title"},
        TitleCase{"NoAltGivesThePageTitle",
                  "<html><title>Shirt-" + CodePage::Utf8ToGbk("淘宝网") + "</title>" + Lead +
                      "<img id=\"J_ImgBooth\" src=\"x.jpg\">",
                  "Shirt"},
        TitleCase{"MissingClosingQuoteGivesNothing", Lead + "<img id=\"J_ImgBooth\" alt=\"Red",
                  ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ItemPageReaderTest, DescriptionAddressIsCutAtItsQuotesAndGetsAScheme)
{
    const MarketSettings market;
    EXPECT_EQ(ItemPageReader::DescriptionAddress(
                  "<div data-url=\"//dsc.taobaocdn.com/i1/5/desc.htm\">", market),
              "http://dsc.taobaocdn.com/i1/5/desc.htm");
    // The address opens with a double quote but ends at a single one: either kind ends it. Its own
    // scheme is kept, not doubled.
    EXPECT_EQ(ItemPageReader::DescriptionAddress(
                  "load(\"http://dsc.taobaocdn.com/i1/5/desc.htm','x\")", market),
              "http://dsc.taobaocdn.com/i1/5/desc.htm");
    EXPECT_EQ(ItemPageReader::DescriptionAddress("<div>no description</div>", market), "");
    // Without a closing quote the end of the address is unknown, so none is given.
    EXPECT_EQ(ItemPageReader::DescriptionAddress("//dsc.taobaocdn.com/i1/5 without quote", market),
              "");
}

TEST(ItemPageReaderTest, DescriptionIsReadFromMarkupOrFromEscapedText)
{
    std::string description;
    EXPECT_EQ(ItemPageReader::ReadDescription("var desc='<p>a</p>';\n", "", description), 1);
    EXPECT_EQ(description, "<p>a</p>");

    // Holds four "&lt;", which is enough to treat the document as escaped text. The description is
    // then cut from the second argument instead of the first; the two "&lt;" in the last call
    // below are not enough.
    const std::string escaped = "<pre>var desc='&lt;p&gt;a&lt;/p&gt;&lt;p&gt;b&lt;/p&gt;';</pre>";
    EXPECT_EQ(ItemPageReader::ReadDescription(escaped, "var desc='<p>a</p><p>b</p>';", description),
              1);
    EXPECT_EQ(description, "<p>a</p><p>b</p>");

    // Escaped markup that occurs only a few times is part of the description.
    EXPECT_EQ(ItemPageReader::ReadDescription("var desc='1 &lt; 2 &lt; 3';\n", "", description), 1);
    EXPECT_EQ(description, "1 &lt; 2 &lt; 3");
}

TEST(ItemPageReaderTest, DescriptionWithoutItsClosingQuoteIsNotComplete)
{
    // Preset to show that a failed read returns 0 and leaves the caller's text alone.
    std::string description = "before";
    EXPECT_EQ(ItemPageReader::ReadDescription("var desc='", "", description), 0);
    EXPECT_EQ(ItemPageReader::ReadDescription("", "", description), 0);
    EXPECT_EQ(description, "before");
}

TEST(ItemPageReaderTest, MainPictureIsLookedForInBoothZoomPageOrDescription)
{
    using Source = ItemPageReader::PictureSource;
    EXPECT_EQ(ItemPageReader::MainPictureSource(Lead + "J_ImgBooth zoomInLink"), Source::Booth);
    // A booth marker at the start of the page does not count, so the zoom link behind the padding
    // is used.
    EXPECT_EQ(ItemPageReader::MainPictureSource("J_ImgBooth " + Lead + " zoomInLink"),
              Source::ZoomPage);
    // At position 0 the zoom link does not count either, which leaves only the description.
    EXPECT_EQ(ItemPageReader::MainPictureSource("zoomInLink"), Source::Description);
    EXPECT_EQ(ItemPageReader::ZoomPageAddress("<a href=\"//item.taobao.com/z.htm?id=1\" "
                                              "id=\"zoomInLink\">"),
              "http://item.taobao.com/z.htm?id=1");
    // The href has to belong to the zoom link's own tag; one in the tag after it is not taken.
    EXPECT_EQ(ItemPageReader::ZoomPageAddress("<a id=\"zoomInLink\"><b href=\"x\">"), "");
}

// "http" elsewhere in an address is no scheme; any scheme at its start is one.
TEST(ItemPageReaderTest, AddressWithoutSchemeGetsOne)
{
    // A scheme starts with a letter and ends at a colon before any slash. So the colon in
    // "//x/a?u=b:c" belongs to the query, and "1x:y" starts with a digit; both get "http:" in
    // front. Upper case and other schemes pass unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"//item.taobao.com/item.htm?id=1", "http://item.taobao.com/item.htm?id=1"},
        {"//item.taobao.com/item.htm?id=1&from=http",
         "http://item.taobao.com/item.htm?id=1&from=http"},
        {"https://x/", "https://x/"},
        {"HTTP://x/", "HTTP://x/"},
        {"file:///tmp/item.htm", "file:///tmp/item.htm"},
        {"//x/a?u=b:c", "http://x/a?u=b:c"},
        {"1x:y", "http:1x:y"},
    };
    for (const auto& [address, fetched] : cases)
        EXPECT_EQ(ItemPageReader::WithScheme(address), fetched) << address;
}

} // namespace
