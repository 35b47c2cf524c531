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

// Where the zoom link begins in a zoom page.
inline constexpr std::string_view ZoomMarker = "denali:zoomInLink";

// The zoom link's picture, on the marketplace's picture servers, in the text of the zoom page
// that holds the link. Returns 1 when the text holds it.
int PictureFromZoomLink(std::string_view text, const MarketSettings& market, std::string& address,
                        std::string& name);

} // namespace MainPictureSearch
