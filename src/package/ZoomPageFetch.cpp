#include "ZoomPageFetch.h"

#include "extract/MainPictureSearch.h"
#include "extract/PageFetcher.h"
#include "platform/InternetSession.h"

#include <string_view>

int ZoomPageFetch::ZoomPagePicture(const InternetSession& session, const MarketSettings& market,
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
        if (MainPictureSearch::HoldsZoomLink(text))
            return MainPictureSearch::PictureFromZoomChunk(text, market, address, name);
    }
}
