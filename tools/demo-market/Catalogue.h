#pragma once

#include "DemoItemMaker.h"
#include "MarketPage.h"
#include "RequestTarget.h"
#include "platform/MarketSettings.h"

#include <cstdint>
#include <string>
#include <vector>

// The demo marketplace: every page it knows, made from the seed, in GBK. One function per kind of
// page; Find routes an address to one of them by the market hosts of the settings.
//
// Today: the marketplace home page, item pages "/item.htm?id=N" on the item host, and one demo
// shop on the shop-search host (its page "/" that names the list address, and the list pages
// "/i/asynSearch.htm?...&pageNum=N"; the page after the last one says that nothing was found).
class Catalogue
{
public:
    static constexpr int kItemCount = 12;
    static constexpr int kItemsPerListPage = 5;

    Catalogue(MarketSettings market, uint64_t seed);

    // 1 and the page when the catalogue holds the address, 0 otherwise.
    int Find(const RequestTarget& target, MarketPage& page) const;

    MarketPage HomePage() const;
    MarketPage ItemPage(int id) const;
    MarketPage ShopPage() const;
    MarketPage ShopListPage(int pageNumber) const;
    MarketPage ErrorPage(int status) const;
    // "/demo/echo-cookies" on any host: the cookies the request carried, for checking that the
    // product's connections share one cookie jar.
    MarketPage CookieEchoPage(const std::string& cookieHeader) const;
    static bool IsCookieEcho(const RequestTarget& target);

    // The markers that readers of these pages wait for (GBK): the item page's description
    // placeholder, the list pager and the list's "nothing found".
    static std::vector<std::string> AwaitedMarkers();

    // The address of the demo shop's list, relative to the shop host, as its shop page gives it.
    static const char* ShopListAddress();

private:
    int FindOnItemHost(const RequestTarget& target, MarketPage& page) const;
    int FindOnShopHost(const RequestTarget& target, MarketPage& page) const;
    std::string ItemAddress(int id) const;
    std::string ListEntry(const DemoItem& item) const;
    int ListPageCount() const;

    MarketSettings Market;
    DemoItemMaker Items;
};
