#pragma once

#include <cstddef>
#include <string>

class InternetSession;
struct MarketSettings;

// The network step of the zoom-page way to an item's main picture: reads the zoom page as far as
// its zoom link and hands the link's text to MainPictureSearch.
namespace ZoomPageFetch {

// How far past its marker the parts of the zoom link may lie.
inline constexpr std::size_t ZoomLinkBytes = 1024;

// Reads the zoom page at address and builds the full-size picture's address on the
// marketplace's picture servers. Returns 1 with address and name replaced, 0 otherwise.
// The result depends on the page alone, not on how the network cuts it into reads.
int ZoomPagePicture(const InternetSession& session, const MarketSettings& market,
                    std::string& address, std::string& name);

} // namespace ZoomPageFetch
