#pragma once

#include "MarketPage.h"

#include <string>

// Pages of the simulator are written in UTF-8 and sent in GBK, typed "text/html; charset=gbk".
MarketPage GbkHtml(int status, const std::string& utf8);

// text as an attribute value between double quotes: "&", "<" and the quote written as entities,
// as a browser serves mark-up.
std::string AttributeText(const std::string& text);

// A "302 Found" to location, with a short page that links there for clients that do not follow.
MarketPage RedirectPage(const std::string& location);
