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

constexpr std::string_view TitleOpen = "<title>";
constexpr std::string_view CategoryItemKey = "category=item%5f";
constexpr std::string_view CategoryIdKey = "categoryId=";
constexpr std::string_view CidKey = " cid:";
// The byte after " cid:" is the opening quote of the id.
constexpr long CidQuote = 1;
constexpr std::string_view PriceBox = "J_StrPrice";
constexpr std::string_view PriceModuleBox = "J_StrPriceModBox";
// The price follows the box's name and the one byte that ends it (a quote or ">").
constexpr long PriceBoxEnd = 1;
constexpr std::string_view DefaultPriceKey = "defaultItemPrice";
constexpr std::string_view QuotedValue = ":\"";
constexpr std::string_view ArchivedCategoryKey = "category=item_";
// The location window holds the label and 40 bytes after it.
constexpr long LocationWindow = 50;
constexpr std::string_view SpanClose = "</span>";
// The price a page shows without a price element: the first run of text holding a "." after the
// price box, the page's first 1000 bytes skipped, within 20 runs.
constexpr long ScannedPriceStart = 1000;
constexpr int ScannedPriceRuns = 20;
constexpr std::string_view PictureBooth = "J_ImgBooth";
// The picture booth is not looked for in the page's first 200 bytes.
constexpr long BoothSearchStart = 200;
constexpr std::string_view PictureSource = "src=\"";

// The mall's pages end their title with "-" + mall domain + "天猫".
std::string MallTitleSuffix(const MarketSettings& market)
{
    return "-" + market.MallDomain + std::string(GbkMarkers::Tmall);
}

std::string TitleElementText(const std::string& page)
{
    const long start = M::FindEither(page, TitleOpen, "<TITLE>");
    if (start <= 0)
        return {};
    long end = M::Find(page, "</title>", start);
    if (end < 0)
        end = M::Find(page, "</TITLE>");
    if (end <= 0)
        return {};
    return CharacterReferences::Decode(M::Cut(page, start + M::Length(TitleOpen), end));
}

// First rule that matches wins; returns false when no category marker is on the page.
bool FindLiveCategory(const std::string& page, std::string& categoryId)
{
    long start = M::Find(page, CategoryItemKey);
    if (start > 0) {
        const long id = start + M::Length(CategoryItemKey);
        categoryId = M::Cut(page, id, M::Find(page, "&", id));
        return true;
    }
    start = M::Find(page, CategoryIdKey);
    if (start >= 0) {
        // The key holds no "&": the one that ends the id is the first after the key.
        const long id = start + M::Length(CategoryIdKey);
        categoryId = M::Cut(page, id, M::Find(page, "&", id));
        const long quote = M::Find(categoryId, "\"");
        if (quote > 0)
            categoryId.resize(static_cast<std::size_t>(quote));
        return true;
    }
    start = M::Find(page, CidKey);
    if (start > 0) {
        const long id = start + M::Length(CidKey) + CidQuote;
        categoryId = M::Cut(page, id, M::Find(page, "'", id));
        return true;
    }
    return false;
}

// Price from the "J_StrPrice" box; the marker inside "J_StrPriceModBox" itself is skipped.
std::string LivePriceBoxText(const std::string& page, long start)
{
    std::string price = M::Cut(page, start + M::Length(PriceBox) + PriceBoxEnd,
                               M::FindEither(page, "</STRONG>", "</strong>", start));
    const long struck = M::FindEither(price, "</DEL>", "</del>");
    if (struck > 0)
        price.resize(static_cast<std::size_t>(struck));
    M::RemoveAll(price, " >");
    return price;
}

std::string DefaultItemPriceText(const std::string& page, long start)
{
    const long quote = M::Find(page, QuotedValue, start);
    if (quote < 0)
        return {};
    const long value = quote + M::Length(QuotedValue);
    return M::Cut(page, value, M::Find(page, "\"", value));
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
    return M::Cut(page, start + M::Length(open[first]),
                  M::FindEither(page, close[first], close[1 - first], start));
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
    // The price box is looked for after the name it shares with the module box.
    const long box = M::Find(page, PriceModuleBox);
    const long start = M::Find(page, PriceBox, box >= 0 ? box + M::Length(PriceBox) : 0);
    std::string price;
    if (start > 0) {
        price = LivePriceBoxText(page, start);
    } else {
        const long defaultPrice = M::Find(page, DefaultPriceKey);
        price =
            defaultPrice > 0 ? DefaultItemPriceText(page, defaultPrice) : EmphasisText(page, false);
    }
    CutPriceRange(price);
    StripLeftoverMarkup(price);
    return price;
}

std::string ArchivedCategory(const std::string& page)
{
    const long start = M::Find(page, ArchivedCategoryKey);
    if (start < 0)
        return {};
    return M::Cut(page, start + M::Length(ArchivedCategoryKey), M::Find(page, "&", start));
}

std::string ArchivedPrice(const std::string& page)
{
    const long start = M::Find(page, PriceBox);
    if (start > 0)
        return M::Cut(page, start + M::Length(PriceBox) + PriceBoxEnd,
                      M::FindEither(page, "</strong>", "</STRONG>", start));
    return EmphasisText(page, true);
}

// The location sits in a 50-byte window from its label: "</span>", the text, "</li>".
bool FindArchivedLocation(const std::string& page, std::string& location)
{
    const long label = M::Find(page, GbkMarkers::LocationLabel);
    if (label <= 0)
        return false;
    const std::string window = M::Cut(page, label, label + LocationWindow);
    const long span = M::FindEither(window, SpanClose, "</SPAN>");
    if (span <= 0)
        return false;
    location =
        M::Cut(window, span + M::Length(SpanClose), M::FindEither(window, "</li>", "</LI>", span));
    M::RemoveAll(location, " ");
    return true;
}

std::string ScannedPrice(const std::string& page)
{
    long start = M::Find(page, PriceBox, ScannedPriceStart);
    if (start < 0)
        return {};
    for (int run = 0; run < ScannedPriceRuns; ++run) {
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
    const long booth = M::Find(pageText, PictureBooth, BoothSearchStart);
    if (booth < 0)
        return 0;
    const long source = M::Find(pageText, PictureSource, booth);
    if (source < 0)
        return 0;
    const long address = source + M::Length(PictureSource);
    const long end = M::Find(pageText, "\"", address);
    if (end < 0)
        return 0;
    url = M::Cut(pageText, address, end);
    return 1;
}

int ItemBasicsParser::GetMainPictureName(const std::string& pageText, std::string& url,
                                         std::string& name)
{
    const int found = GetMainPictureUrl(pageText, url);
    name = PictureNameOf(url);
    return found;
}
