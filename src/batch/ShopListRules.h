#pragma once

#include "extract/GbkMarkers.h"
#include "platform/PageFetcher.h"

#include <string>

struct MarketSettings;

// How a shop's address leads to its item list: the shop page to load, and the address of the
// list that the shop page names. The list address is read from page mark-up, so it is only ever
// joined to the shop's own base address.
namespace ShopListRules {

// The shop's base address: the entered address up to and including its ".com" (or ".COM"),
// when the marketplace's or the mall's domain occurs in it after its first character. Empty
// for an address of neither, which is never loaded.
std::string ShopBase(const std::string& address, const MarketSettings& market);

// The page that carries the list address: a shop's category page ("category-") as entered,
// any other address as the base followed by "/?browseType=&search=y".
std::string ShopPageAddress(const std::string& address, const std::string& base);

// The list address named by "J_ShopAsynSearchURL" in the shop page's body mark-up: the base
// followed by the value, without double quotes and with "&amp;" back to "&" (a browser writes
// "&" in attribute values that way when it hands the mark-up out). Empty while the page does
// not carry it, and for a value that is no path on the shop's own host.
std::string ListAddress(const std::string& shopPage, const std::string& base);

// List page n: the list address itself for page 1, else followed by "&pageNum=" and n.
std::string ListPageAddress(const std::string& listAddress, int page);
// What a list page is read until: marker (the pager by default), or "没找到" on a page that says
// nothing was found, when marker holds the pager.
PageFetcher::PageMarker ListPageMarker(const std::string& marker = std::string(GbkMarkers::Pager));

} // namespace ShopListRules
