#pragma once

#include <string>
#include <string_view>

class InternetSession;
struct MarketSettings;

// The two ways to the main picture of an item page that has no picture booth: the first
// ".jpg" picture of the description, and the full-size picture named by the page's zoom link.
class MainPictureSearch
{
public:
    // Bytes read from the zoom page at a time; the link must lie inside one such chunk.
    static constexpr std::size_t ZoomChunkBytes = 1024;

    // The first picture of the description whose address ends in ".jpg" (or, failing that,
    // ".jpeg") followed by a double quote, in any case. Returns 1 with the address and its file
    // name; 0 when there is none, with both emptied so nothing of an earlier item remains.
    static int PictureFromDescription(const std::string& descriptionHtml, std::string& address,
                                      std::string& name);

    // Reads the zoom page at address and builds the full-size picture's address on the
    // marketplace's picture servers. Returns 1 with address and name replaced, 0 otherwise.
    static int ZoomPagePicture(const InternetSession& session, const MarketSettings& market,
                               std::string& address, std::string& name);

    // The zoom link's picture in one chunk of the zoom page. Returns 1 when the chunk holds it.
    static int PictureFromZoomChunk(std::string_view chunk, const MarketSettings& market,
                                    std::string& address, std::string& name);
};
