#pragma once

#include "platform/MarketSettings.h"

#include <string>

// The checks "下载宝贝" makes on the page of the current window before the item download dialog
// takes it over, and the item download on every address it is to load.
namespace ItemPageRules {

// True for an http or https address whose host is the marketplace's or the mall's item host (in
// any case, with or without a port); an address naming a user before its host is none.
bool IsItemAddress(const std::string& address, const MarketSettings& market);

// The page title (GBK) before the first " - 淘宝网", or else before the first "-淘宝网"; empty
// when the title holds neither.
std::string TitleBeforeMarketSuffix(const std::string& gbkTitle);

} // namespace ItemPageRules
