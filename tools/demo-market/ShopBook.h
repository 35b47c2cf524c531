#pragma once

#include "DemoShop.h"
#include "RequestTarget.h"
#include "platform/MarketSettings.h"

#include <string>
#include <utility>
#include <vector>

// The shops of the demo marketplace and their hosts:
//
// - the demo shop on the shop-search host: items 1 to 12, 5 to a list page;
// - "bigshop": items 1 to 960, 40 list pages of 24; its category page "/category-1001.htm" lists
//   every 20th of them (48 items, 2 pages);
// - "oddshop": items 201 to 230, 12 to a page, titles written with "&#9;";
// - "closedshop": a shop page that never names a list.
class ShopBook
{
public:
    static constexpr char kListPath[] = "/i/asynSearch.htm";
    static constexpr int kDemoShopItems = 12;

    explicit ShopBook(MarketSettings market) : Market(std::move(market)) {}

    // The shop that lives on host, or nullptr.
    const DemoShop* ShopOnHost(const std::string& host) const;
    std::string HostOf(const DemoShop& shop) const;

    // The list a list page address asks for: the category list when its "catId" names the
    // shop's category, the shop's list otherwise; nullptr for a shop that names no list.
    static const DemoShopList* ListFor(const DemoShop& shop, const RequestTarget& target);
    static bool IsCategoryPath(const DemoShop& shop, const std::string& path);

    // The list address as a shop page names it, relative to the shop's host.
    static std::string ListAddress(const DemoShopList& list);
    static std::string CategoryPath(const DemoShop& shop);

    static const std::vector<DemoShop>& Shops();
    static const DemoShop& DemoShopOnSearchHost();

private:
    MarketSettings Market;
};
