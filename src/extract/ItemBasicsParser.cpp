#include "ItemBasicsParser.h"

#include "CharacterReferences.h"
#include "GbkMarkers.h"
#include "ItemRecord.h"
#include "MarkerSearch.h"
#include "PublishSettings.h"
#include "platform/MarketSettings.h"

#include <string_view>

namespace {

namespace M = MarkerSearch;

// The mall's pages end their title with "-" + mall domain + "天猫".
std::string MallTitleSuffix(const MarketSettings& market)
{
    return "-" + market.MallDomain + std::string(GbkMarkers::Tmall);
}

std::string TitleElementText(const std::string& page)
{
    const long start = M::FindEither(page, "<title>", "<TITLE>");
    if (start <= 0)
        return {};
    long end = M::Find(page, "</title>", start);
    if (end < 0)
        end = M::Find(page, "</TITLE>");
    if (end <= 0)
        return {};
    return CharacterReferences::Decode(M::Cut(page, start + 7, end));
}

// First rule that matches wins; returns false when no category marker is on the page.
bool FindLiveCategory(const std::string& page, std::string& categoryId)
{
    long start = M::Find(page, "category=item%5f");
    if (start > 0) {
        categoryId = M::Cut(page, start + 16, M::Find(page, "&", start + 16));
        return true;
    }
    start = M::Find(page, "categoryId=");
    if (start >= 0) {
        categoryId = M::Cut(page, start + 11, M::Find(page, "&", start + 8));
        const long quote = M::Find(categoryId, "\"");
        if (quote > 0)
            categoryId.resize(static_cast<std::size_t>(quote));
        return true;
    }
    start = M::Find(page, " cid:");
    if (start > 0) {
        // The byte after the colon is the opening quote.
        categoryId = M::Cut(page, start + 6, M::Find(page, "'", start + 6));
        return true;
    }
    return false;
}

// Price from the "J_StrPrice" box; the marker inside "J_StrPriceModBox" itself is skipped.
std::string LivePriceBoxText(const std::string& page, long start)
{
    std::string price =
        M::Cut(page, start + 11, M::FindEither(page, "</STRONG>", "</strong>", start));
    const long struck = M::FindEither(price, "</DEL>", "</del>");
    if (struck > 0)
        price.resize(static_cast<std::size_t>(struck));
    M::RemoveAll(price, " >");
    return price;
}

std::string DefaultItemPriceText(const std::string& page, long start)
{
    const long quote = M::Find(page, ":\"", start);
    if (quote < 0)
        return {};
    return M::Cut(page, quote + 2, M::Find(page, "\"", quote + 2));
}

// Text of the first emphasis element, trying one spelling of the tag before the other.
std::string EmphasisText(const std::string& page, bool lowerCaseFirst)
{
    const std::string_view open[2] = {"<EM>", "<em>"};
    const std::string_view close[2] = {"</EM>", "</em>"};
    const int first = lowerCaseFirst ? 1 : 0;
    const long start = M::FindEither(page, open[first], open[1 - first]);
    if (start < 0)
        return {};
    return M::Cut(page, start + 4, M::FindEither(page, close[first], close[1 - first], start));
}

// "12.00 - 15.00" keeps its lower bound.
void CutPriceRange(std::string& price)
{
    const long dash = M::Find(price, " -");
    if (dash > 0)
        price.resize(static_cast<std::size_t>(dash));
}

// A price that still holds its "tb-rmb-num" mark-up keeps the text of the emphasis inside it.
void StripLeftoverMarkup(std::string& price)
{
    const long mark = M::Find(price, "tb-rmb-num");
    if (mark <= 0)
        return;
    const long close = M::Find(price, ">", mark);
    if (close < 0) {
        price.clear();
        return;
    }
    price = M::Cut(price, close + 1, M::FindEither(price, "</EM>", "</em>", close));
}

std::string LivePrice(const std::string& page)
{
    const long box = M::Find(page, "J_StrPriceModBox");
    const long start = M::Find(page, "J_StrPrice", box >= 0 ? box + 10 : 0);
    std::string price;
    if (start > 0) {
        price = LivePriceBoxText(page, start);
    } else {
        const long defaultPrice = M::Find(page, "defaultItemPrice");
        price =
            defaultPrice > 0 ? DefaultItemPriceText(page, defaultPrice) : EmphasisText(page, false);
    }
    CutPriceRange(price);
    StripLeftoverMarkup(price);
    return price;
}

std::string ArchivedCategory(const std::string& page)
{
    const long start = M::Find(page, "category=item_");
    if (start < 0)
        return {};
    return M::Cut(page, start + 14, M::Find(page, "&", start));
}

std::string ArchivedPrice(const std::string& page)
{
    const long start = M::Find(page, "J_StrPrice");
    if (start > 0)
        return M::Cut(page, start + 11, M::FindEither(page, "</strong>", "</STRONG>", start));
    return EmphasisText(page, true);
}

// The location sits in a 50-byte window from its label: "</span>", the text, "</li>".
bool FindArchivedLocation(const std::string& page, std::string& location)
{
    const long label = M::Find(page, GbkMarkers::LocationLabel);
    if (label <= 0)
        return false;
    const std::string window = M::Cut(page, label, label + 50);
    const long span = M::FindEither(window, "</span>", "</SPAN>");
    if (span <= 0)
        return false;
    location = M::Cut(window, span + 7, M::FindEither(window, "</li>", "</LI>", span));
    M::RemoveAll(location, " ");
    return true;
}

// The run of text after the price marker that holds a ".", within the first 20 runs.
std::string ScannedPrice(const std::string& page)
{
    long start = M::Find(page, "J_StrPrice", 1000);
    if (start < 0)
        return {};
    for (int run = 0; run < 20; ++run) {
        const long open = M::Find(page, ">", start);
        if (open < 0)
            return {};
        const long close = M::Find(page, "<", open);
        if (close <= 0)
            return {};
        std::string text = M::Cut(page, open + 1, close);
        if (M::Contains(text, ".")) {
            CutPriceRange(text);
            return text;
        }
        start = close + 1;
    }
    return {};
}

// The name starts after the last slash before the first ".jpg" (the first slash when there is
// no ".jpg" or no slash before it).
std::string PictureNameOf(const std::string& url)
{
    const long jpg = M::Find(url, ".jpg");
    long chosen = M::Find(url, "/");
    if (chosen < 0)
        return url;
    for (long slash = chosen; slash >= 0 && slash < jpg; slash = M::Find(url, "/", slash + 1))
        chosen = slash;
    return M::CutToEnd(url, chosen + 1);
}

} // namespace

std::string ItemBasicsParser::GetRawTitle(const ItemRecord& record, const MarketSettings& market)
{
    if (!record.TitleOverride.empty())
        return record.TitleOverride;
    std::string title = TitleElementText(record.PageText);
    M::RemoveAll(title, MallTitleSuffix(market));
    M::RemoveAll(title, GbkMarkers::MarketTitleSuffix);
    return title;
}

std::string ItemBasicsParser::GetTitle(const ItemRecord& record, const PublishSettings& settings,
                                       const MarketSettings& market)
{
    std::string title;
    ApplyNamingRule(settings, GetRawTitle(record, market), title);
    return title;
}

void ItemBasicsParser::ApplyNamingRule(const PublishSettings& settings, const std::string& titleIn,
                                       std::string& titleOut)
{
    std::string title = titleIn;
    if (settings.IsOn(PublishSettings::NameMode)) {
        if (settings.IsOn(PublishSettings::PrefixOn))
            title = settings[PublishSettings::PrefixText] + title;
        if (settings.IsOn(PublishSettings::SuffixOn))
            title += settings[PublishSettings::SuffixText];
    } else {
        M::ReplaceAll(title, settings[PublishSettings::FindText],
                      settings[PublishSettings::ReplaceText]);
    }
    titleOut = title;
}

int ItemBasicsParser::ExtractPriceAndCategory(ItemRecord& record)
{
    const int categoryFound = FindLiveCategory(record.PageText, record.CategoryId) ? 1 : 0;
    record.Price = LivePrice(record.PageText);
    return categoryFound + (record.Price.empty() ? 0 : 1);
}

int ItemBasicsParser::ExtractArchivedFields(ItemRecord& record,
                                            const std::function<void(ItemRecord&)>& pictureStep)
{
    record.CategoryId = ArchivedCategory(record.PageText);
    if (pictureStep)
        pictureStep(record);
    record.Price = ArchivedPrice(record.PageText);
    const int locationFound = FindArchivedLocation(record.PageText, record.Location) ? 1 : 0;
    return (record.CategoryId.empty() ? 0 : 1) + (record.Price.empty() ? 0 : 1) + locationFound;
}

std::string ItemBasicsParser::GetPrice(const ItemRecord& record)
{
    if (!record.Price.empty())
        return record.Price;
    return ScannedPrice(record.PageText);
}

int ItemBasicsParser::GetMainPictureUrl(const std::string& pageText, std::string& url)
{
    const long booth = M::Find(pageText, "J_ImgBooth", 200);
    if (booth < 0)
        return 0;
    const long source = M::Find(pageText, "src=\"", booth);
    if (source < 0)
        return 0;
    const long end = M::Find(pageText, "\"", source + 5);
    if (end < 0)
        return 0;
    url = M::Cut(pageText, source + 5, end);
    return 1;
}

int ItemBasicsParser::GetMainPictureName(const std::string& pageText, std::string& url,
                                         std::string& name)
{
    const int found = GetMainPictureUrl(pageText, url);
    name = PictureNameOf(url);
    return found;
}
