#pragma once

#include "platform/MarketSettings.h"

#include <string>

// The checks "下载宝贝" makes on the page of the current window before the item download dialog
// takes it over.
namespace ItemPageRules {

// True when the address contains the marketplace domain or the mall domain anywhere (plain,
// case-sensitive substring search: a domain inside a query string counts as well).
bool IsMarketAddress(const std::string& address, const MarketSettings& market);

// The page title (GBK) before the first " - 淘宝网", or else before the first "-淘宝网"; empty
// when the title holds neither.
std::string TitleBeforeMarketSuffix(const std::string& gbkTitle);

} // namespace ItemPageRules
