#pragma once

#include <cstddef>
#include <string>

class InternetSession;
struct MarketSettings;

// The network step of the zoom-page way to an item's main picture: reads the zoom page and hands
// the chunk that holds the zoom link to MainPictureSearch.
namespace ZoomPageFetch {

// Bytes read from the zoom page at a time; the link must lie inside one such chunk.
inline constexpr std::size_t ZoomChunkBytes = 1024;

// Reads the zoom page at address and builds the full-size picture's address on the
// marketplace's picture servers. Returns 1 with address and name replaced, 0 otherwise.
int ZoomPagePicture(const InternetSession& session, const MarketSettings& market,
                    std::string& address, std::string& name);

} // namespace ZoomPageFetch
