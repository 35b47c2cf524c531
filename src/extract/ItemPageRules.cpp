#include "ItemPageRules.h"

#include "GbkMarkers.h"

namespace ItemPageRules {

bool IsMarketAddress(const std::string& address, const MarketSettings& market)
{
    return address.find(market.MarketDomain) != std::string::npos ||
           address.find(market.MallDomain) != std::string::npos;
}

// Both suffixes start with a byte that can never be the second byte of a GBK character, so a
// byte match always starts on a character.
std::string TitleBeforeMarketSuffix(const std::string& gbkTitle)
{
    std::size_t cut = gbkTitle.find(GbkMarkers::SpacedMarketTitleSuffix);
    if (cut == std::string::npos)
        cut = gbkTitle.find(GbkMarkers::MarketTitleSuffix);
    return cut == std::string::npos ? std::string() : gbkTitle.substr(0, cut);
}

} // namespace ItemPageRules
