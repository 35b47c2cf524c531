#include "app/ItemPageRules.h"

namespace {

// " - 淘宝网" and "-淘宝网" in GBK. Both start with a byte that can never be the second byte of a
// GBK character, so a byte match always starts on a character.
const char SpacedSuffix[] = " - \xCC\xD4\xB1\xA6\xCD\xF8";
const char TightSuffix[] = "-\xCC\xD4\xB1\xA6\xCD\xF8";

} // namespace

namespace ItemPageRules {

bool IsMarketAddress(const std::string& address, const MarketSettings& market)
{
    return address.find(market.MarketDomain) != std::string::npos ||
           address.find(market.MallDomain) != std::string::npos;
}

std::string TitleBeforeMarketSuffix(const std::string& gbkTitle)
{
    std::size_t cut = gbkTitle.find(SpacedSuffix);
    if (cut == std::string::npos)
        cut = gbkTitle.find(TightSuffix);
    return cut == std::string::npos ? std::string() : gbkTitle.substr(0, cut);
}

} // namespace ItemPageRules
