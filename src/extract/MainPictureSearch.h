#pragma once

#include <string>
#include <string_view>

struct MarketSettings;

// The two ways to the main picture of an item page that has no picture booth: the first
// ".jpg" picture of the description, and the full-size picture named by the page's zoom link.
// Reading the zoom page itself is a network step (ZoomPageFetch); this takes what it read.
namespace MainPictureSearch {

// The first picture of the description whose address ends in ".jpg" (or, failing that,
// ".jpeg") followed by a double quote, in any case. Returns 1 with the address and its file
// name; 0 when there is none, with both emptied so nothing of an earlier item remains.
int PictureFromDescription(const std::string& descriptionHtml, std::string& address,
                           std::string& name);

// Whether a chunk of the zoom page holds the zoom link's marker.
bool HoldsZoomLink(std::string_view chunk);

// The zoom link's picture in one chunk of the zoom page, on the marketplace's picture servers.
// Returns 1 when the chunk holds it.
int PictureFromZoomChunk(std::string_view chunk, const MarketSettings& market, std::string& address,
                         std::string& name);

} // namespace MainPictureSearch
