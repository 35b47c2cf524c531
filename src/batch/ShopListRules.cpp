/*
 * Derives the addresses of a shop synchronisation by text search, each step feeding the next: the
 * shop's base from the typed address, the shop page to open, the list address found in that page,
 * and the address of each list page. An empty result from ShopBase or ListAddress means that
 * nothing usable was found.
 */
#include "ShopListRules.h"

#include "extract/MarkerSearch.h"
#include "platform/MarketSettings.h"

namespace {

constexpr std::string_view ListMarker = "J_ShopAsynSearchURL";
constexpr std::string_view ValueKey = "value=";
// The value's end is searched from this far after "value=", past its opening quote.
constexpr long ValueEndSearch = 10;

// An empty domain setting matches nothing, and a domain at the very start of the address does not
// count.
bool NamesDomain(const std::string& address, const std::string& domain)
{
    return !domain.empty() && MarkerSearch::Find(address, domain) > 0;
}

} // namespace

std::string ShopListRules::ShopBase(const std::string& address, const MarketSettings& market)
{
    if (!NamesDomain(address, market.MarketDomain) && !NamesDomain(address, market.MallDomain))
        return {};
    const long com = MarkerSearch::FindEither(address, ".com", ".COM");
    if (com < 0)
        return {};
    // The 4 is the length of ".com": found at offset 20, it gives a base of 24 bytes without a
    // trailing slash.
    return address.substr(0, static_cast<std::size_t>(com) + 4);
}

std::string ShopListRules::ShopPageAddress(const std::string& address, const std::string& base)
{
    if (MarkerSearch::Contains(address, "category-"))
        return address;
    return base + "/?browseType=&search=y";
}

std::string ShopListRules::ListAddress(const std::string& shopPage, const std::string& base)
{
    const long marker = MarkerSearch::Find(shopPage, ListMarker);
    const long value = marker < 0 ? -1 : MarkerSearch::Find(shopPage, ValueKey, marker);
    const long end = value < 0 ? -1 : MarkerSearch::Find(shopPage, " ", value + ValueEndSearch);
    // A missing piece passes -1 down the chain to here; TakeShopPage then reports the address as
    // not found yet.
    if (end < 0)
        return {};
    // The 6 skips "value=" but not the quotes, which are removed next: "/s?a=1&amp;b=2" in quotes
    // becomes /s?a=1&b=2.
    std::string path = MarkerSearch::Cut(shopPage, value + 6, end);
    MarkerSearch::RemoveAll(path, "\"");
    MarkerSearch::ReplaceAll(path, "&amp;", "&");
    // The page names a path on the shop's own host, never another host ("//…", "@…", ".…").
    if (path.empty() || path[0] != '/' || path.rfind("//", 0) == 0)
        return {};
    return base + path;
}

std::string ShopListRules::ListPageAddress(const std::string& listAddress, int page)
{
    return page == 1 ? listAddress : listAddress + "&pageNum=" + std::to_string(page);
}

PageFetcher::PageMarker ShopListRules::ListPageMarker(const std::string& marker)
{
    return marker.find(GbkMarkers::Pager) != std::string::npos
               ? PageFetcher::PageMarker(marker, std::string(GbkMarkers::NothingFound))
               : PageFetcher::PageMarker(marker);
}
