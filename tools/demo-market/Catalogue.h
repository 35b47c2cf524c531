#pragma once

#include "DescriptionWriter.h"
#include "ItemPageWriter.h"
#include "ListingAddresses.h"
#include "ListingBook.h"
#include "MarketPage.h"
#include "PictureMaker.h"
#include "RequestTarget.h"
#include "SearchPageWriter.h"
#include "ShopBook.h"
#include "ShopPageWriter.h"
#include "platform/MarketSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The demo marketplace: every page it knows, made from the seed, in GBK. One function per kind of
// page; Find routes an address to one of them by the market hosts of the settings:
//
// - the home page "/" on the home host, with links to the shop's items and the feature items;
// - item pages "/item.htm?id=N" and zoom pages "/zoom.htm?id=N" of the marketplace (item host:
//   simple items 1 to 999, feature items 1001 to 1005) and of the mall (mall item host: feature
//   items 2001 to 2003), see ListingBook;
// - description documents "/i<server>/<id>/desc.htm" on the description host;
// - pictures, any ".jpg", ".jpeg" or ".png" address on a picture server of the host pattern;
// - the demo shops (see ShopBook): on each shop's host its page "/" that names the list address,
//   a category page where the shop has one, and the list pages "/i/asynSearch.htm?...&pageNum=N"
//   (the page after the last one says that nothing was found);
// - the search "/search?q=TEXT" on the search host, see SearchPageWriter.
class Catalogue
{
public:
    static constexpr char kSearchPath[] = "/search";
    // The items of the demo shop on the shop-search host, which the home page lists too.
    static constexpr int kItemCount = ShopBook::kDemoShopItems;

    // pictureBytes: the size the pictures are made up to (see PictureMaker); 0 for small ones.
    // pageBytes: the size item pages are padded to (see ItemPageWriter); 0 for pages as written.
    Catalogue(MarketSettings market, uint64_t seed, size_t pictureBytes = 0, size_t pageBytes = 0);

    // 1 and the page when the catalogue holds the address, 0 otherwise.
    int Find(const RequestTarget& target, MarketPage& page) const;

    MarketPage HomePage() const;
    // The item page of a marketplace item (mall false) or a mall item; a 404 page for an id that
    // names none.
    MarketPage ItemPage(int id, bool mall = false) const;
    MarketPage ZoomPage(const DemoListing& listing) const;
    MarketPage DescriptionPage(const DemoListing& listing) const;
    // The demo shop on the shop-search host: its page and its list page N.
    MarketPage ShopPage() const;
    MarketPage ShopListPage(int pageNumber) const;
    MarketPage SearchPage(const SearchQuery& query) const;
    MarketPage ErrorPage(int status) const;
    // "/demo/echo-cookies" on any host: the cookies the request carried, for checking that the
    // product's connections share one cookie jar.
    MarketPage CookieEchoPage(const std::string& cookieHeader) const;
    static bool IsCookieEcho(const RequestTarget& target);

    // The facts of an item: 1 and the listing when the id names one on that host.
    int Listing(int id, bool mall, DemoListing& listing) const;

    // The markers that readers of these pages wait for (GBK): the item page's description
    // placeholder (also as a mall page's script spells it), the list pager and the list's
    // "nothing found".
    static std::vector<std::string> AwaitedMarkers();

    // The address of the demo shop's list, relative to the shop host, as its shop page gives it.
    static std::string ShopListAddress();

private:
    int FindOnItemHost(const RequestTarget& target, bool mall, MarketPage& page) const;
    int FindOnDescriptionHost(const RequestTarget& target, MarketPage& page) const;
    int FindOnShopHost(const DemoShop& shop, const RequestTarget& target, MarketPage& page) const;
    bool IsPictureHost(const std::string& host) const;
    std::string HomeLinks(const std::vector<int>& ids, bool mall) const;
    std::string ShopLinks() const;

    MarketSettings Market;
    ListingBook Listings;
    ListingAddresses Addresses;
    ItemPageWriter ItemPages;
    DescriptionWriter Descriptions;
    PictureMaker Pictures;
    ShopBook Shops;
    ShopPageWriter ShopPages;
    SearchPageWriter SearchPages;
};
