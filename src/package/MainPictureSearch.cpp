/*
 * Both searches work on byte positions: they find markers in the text and cut the address and file
 * name out between them. The description search looks for the first picture ending and goes back
 * to the "SRC=" before it. The zoom search reads a page chunk by chunk until one holds the zoom
 * marker, then builds a picture address from the link's parameters. There, address is the page to
 * read on entry and the picture on success, and a failure leaves both strings as they were.
 */
#include "MainPictureSearch.h"

#include "extract/PageFetcher.h"

#include "GbkText.h"
#include "extract/MarkerSearch.h"
#include "platform/InternetSession.h"
#include "platform/MarketSettings.h"

#include <algorithm>

namespace {

// How far before the ".jpg" the "SRC=" of its picture may begin.
constexpr long SourceWindow = 300;
// In capitals because it is looked up in the upper-cased copy of the description.
constexpr std::string_view Source = "SRC=";
// "SRC=" and the opening quote.
constexpr long SourcePrefix = 5;

constexpr std::string_view ZoomMarker = "denali:zoomInLink";
constexpr std::string_view PictureKey = "?pic=";
constexpr std::string_view TitleKey = "&title=";
constexpr std::string_view EscapedSlash = "%2F";

long LastSourceBefore(const std::string& upper, long end)
{
    // Walks forward through the window and keeps the last hit before end, which is the one nearest
    // to the picture's ending.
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
    // Positions found in the upper-cased copy are used to cut the original, so ToUpper must keep
    // every byte in its place.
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

int MainPictureSearch::ZoomPagePicture(const InternetSession& session, const MarketSettings& market,
                                       std::string& address, std::string& name)
{
    const auto page = session.OpenUrl(address);
    if (!page)
        return 0;
    char chunk[ZoomChunkBytes];
    // A read comes back empty when nothing arrived for a while; the page counts as ended when
    // it really ended, or when it has stalled for as many empty reads as a page fetch allows.
    int emptyReads = 0;
    while (true) {
        const std::size_t read = page->Read(chunk, sizeof chunk);
        if (read == 0) {
            if (page->Ended() || ++emptyReads >= PageFetcher::EmptyReadLimit)
                return 0;
            continue;
        }
        emptyReads = 0;
        const std::string_view text(chunk, read);
        // The first chunk with the marker decides the result, even when the link in it is
        // incomplete.
        if (MarkerSearch::Contains(text, ZoomMarker))
            return PictureFromZoomChunk(text, market, address, name);
    }
}

int MainPictureSearch::PictureFromZoomChunk(std::string_view chunk, const MarketSettings& market,
                                            std::string& address, std::string& name)
{
    const long marker = MarkerSearch::Find(chunk, ZoomMarker);
    const long key = marker < 0 ? -1 : MarkerSearch::Find(chunk, PictureKey, marker + 5);
    if (key < 0)
        return 0;
    const long title = MarkerSearch::Find(chunk, TitleKey, key + 10);
    const long slash = MarkerSearch::Find(chunk, EscapedSlash, key);
    if (title < 0 || slash < 0)
        return 0;
    // For "?pic=i1%2FT1x.jpg&title=", key + 6 skips "?pic=i", so server is "1" and name "T1x.jpg";
    // the address path becomes "/bao/uploaded/i1/T1x.jpg".
    const std::string server = MarkerSearch::Cut(chunk, key + 6, slash);
    name = MarkerSearch::Cut(chunk, slash + 3, title);
    address = "http://" + market.PictureHost(server) + "/bao/uploaded/i" + server + "/" + name;
    // Further escaped slashes are turned back in the address only; name keeps them as "%2F".
    MarkerSearch::ReplaceAll(address, EscapedSlash, "/");
    return 1;
}
