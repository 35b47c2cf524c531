#include "ItemPageRules.h"

#include "GbkMarkers.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ItemPageRules {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool IsItemAddress(const std::string& address, const MarketSettings& market)
{
    const std::string lower = Lower(address);
    std::size_t hostStart = 0;
    for (const char* scheme : {"http://", "https://"})
        if (lower.rfind(scheme, 0) == 0)
            hostStart = std::char_traits<char>::length(scheme);
    if (hostStart == 0)
        return false;
    const std::size_t authorityEnd = lower.find_first_of("/?#", hostStart);
    const std::string authority = lower.substr(hostStart, authorityEnd - hostStart);
    if (authority.find('@') != std::string::npos)
        return false;
    const std::string host = authority.substr(0, authority.find(':'));
    return host == Lower(market.ItemHost) || host == Lower(market.MallItemHost);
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
