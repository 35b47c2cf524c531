#include "ZoomPageFetch.h"

#include "extract/MainPictureSearch.h"
#include "extract/MarkerSearch.h"
#include "platform/InternetSession.h"
#include "platform/PageFetcher.h"

namespace {

constexpr std::size_t ReadBytes = 1024;

// Reads until the zoom link's marker and ZoomLinkBytes after it have arrived, or the page has
// ended or stalled; returns the text from the marker on (empty when it never came). Until the
// marker shows, only its length less one byte of the text is kept, so a marker split between two
// reads is still found and a long page costs no memory.
std::string ReadZoomLink(InternetFile& page)
{
    const std::string_view marker = MainPictureSearch::ZoomMarker;
    const std::size_t overlap = marker.size() - 1;
    std::string text;
    long found = -1;
    char chunk[ReadBytes];
    // A read comes back empty when nothing arrived for a while; the page counts as ended when
    // it really ended, or when it has stalled for as many empty reads as a page fetch allows.
    int emptyReads = 0;
    while (found < 0 ||
           text.size() < static_cast<std::size_t>(found) + ZoomPageFetch::ZoomLinkBytes) {
        const std::size_t read = page.Read(chunk, sizeof chunk);
        if (read == 0) {
            if (page.Ended() || ++emptyReads >= PageFetcher::EmptyReadLimit)
                break;
            continue;
        }
        emptyReads = 0;
        text.append(chunk, read);
        if (found >= 0)
            continue;
        found = MarkerSearch::Find(text, marker);
        if (found < 0 && text.size() > overlap)
            text.erase(0, text.size() - overlap);
    }
    return found < 0 ? std::string() : text.substr(found, ZoomPageFetch::ZoomLinkBytes);
}

} // namespace

int ZoomPageFetch::ZoomPagePicture(const InternetSession& session, const MarketSettings& market,
                                   std::string& address, std::string& name)
{
    const auto page = session.OpenUrl(address);
    if (!page)
        return 0;
    const std::string link = ReadZoomLink(*page);
    return !link.empty() && MainPictureSearch::PictureFromZoomLink(link, market, address, name);
}
