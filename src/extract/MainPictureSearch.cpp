#include "MainPictureSearch.h"

#include "MarkerSearch.h"
#include "platform/GbkText.h"
#include "platform/MarketSettings.h"

#include <algorithm>

namespace {

// How far before the ".jpg" the "SRC=" of its picture may begin.
constexpr long SourceWindow = 300;
constexpr std::string_view Source = "SRC=";
// "SRC=" and the opening quote.
constexpr long SourcePrefix = MarkerSearch::Length(Source) + 1;

constexpr std::string_view PictureKey = "?pic=";
// One byte ("i" or "/") stands between the picture key and the picture server's number.
constexpr long ServerPrefix = 1;
constexpr std::string_view TitleKey = "&title=";
// The title key is looked for from 10 bytes after the picture key: its 5 and 5 more.
constexpr long TitleSearchSkip = 10;
constexpr std::string_view EscapedSlash = "%2F";

long LastSourceBefore(const std::string& upper, long end)
{
    long last = -1;
    for (long at = MarkerSearch::Find(upper, Source, std::max(0L, end - SourceWindow));
         at >= 0 && at < end; at = MarkerSearch::Find(upper, Source, at + SourcePrefix))
        last = at;
    return std::max(last, 0L);
}

} // namespace

int MainPictureSearch::PictureFromDescription(const std::string& descriptionHtml,
                                              std::string& address, std::string& name)
{
    const std::string upper = GbkText::ToUpper(descriptionHtml);
    const long end = MarkerSearch::FindEither(upper, ".JPG\"", ".JPEG\"");
    if (end < 0) {
        address.clear();
        name.clear();
        return 0;
    }
    const long source = LastSourceBefore(upper, end);
    const long quote = MarkerSearch::Find(upper, "\"", end);
    const long slash = MarkerSearch::FindLastBefore(descriptionHtml, "/", end);
    const long nameBegin = slash >= source ? slash + 1 : source + SourcePrefix;
    address = MarkerSearch::Cut(descriptionHtml, source + SourcePrefix, quote);
    name = MarkerSearch::Cut(descriptionHtml, nameBegin, quote);
    return 1;
}

int MainPictureSearch::PictureFromZoomLink(std::string_view chunk, const MarketSettings& market,
                                           std::string& address, std::string& name)
{
    const long marker = MarkerSearch::Find(chunk, ZoomMarker);
    // The marker holds no "?": the picture key is the first one after it.
    const long key = marker < 0 ? -1
                                : MarkerSearch::Find(chunk, PictureKey,
                                                     marker + MarkerSearch::Length(ZoomMarker));
    if (key < 0)
        return 0;
    const long title = MarkerSearch::Find(chunk, TitleKey, key + TitleSearchSkip);
    const long slash = MarkerSearch::Find(chunk, EscapedSlash, key);
    if (title < 0 || slash < 0)
        return 0;
    const std::string server =
        MarkerSearch::Cut(chunk, key + MarkerSearch::Length(PictureKey) + ServerPrefix, slash);
    name = MarkerSearch::Cut(chunk, slash + MarkerSearch::Length(EscapedSlash), title);
    address = "http://" + market.PictureHost(server) + "/bao/uploaded/i" + server + "/" + name;
    MarkerSearch::ReplaceAll(address, EscapedSlash, "/");
    return 1;
}
