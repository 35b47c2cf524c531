/*
 * Holds a fixed table of demo shops and finds in it the shop of a host and the list an address
 * asks for. Hosts are not stored: HostOf derives them from the shop's label and the market
 * settings. The table is built once, on first use, and lives until the program ends, so pointers
 * and references into it stay valid.
 */
#include "ShopBook.h"

namespace {

std::vector<DemoShop> MakeShops()
{
    DemoShop demo;
    demo.Name = "演示店铺";
    demo.List = {"mid=w-1&search=y", 1, 1, ShopBook::kDemoShopItems, 5};

    DemoShop big;
    big.Label = "bigshop";
    big.Name = "演示大店";
    big.List = {"mid=w-2&wid=2&search=y&orderType=newOn_desc", 1, 1, 960, 24};
    big.CategoryId = "1001";
    // Item ids start at 20 and step by 20: the 48th is 20 + 47 * 20 = 960, the shop's last item.
    big.CategoryList = {"mid=w-2&wid=2&search=y&catId=1001", 20, 20, 48, 24};

    DemoShop odd;
    odd.Label = "oddshop";
    odd.Name = "演示杂货铺";
    odd.List = {"mid=w-3&wid=3&search=y", 201, 1, 30, 12, true};

    DemoShop closed;
    closed.Label = "closedshop";
    closed.Name = "暂停营业的店铺";
    closed.NamesList = false;
    // The demo shop must stay first, as DemoShopOnSearchHost takes the front.
    return {demo, big, odd, closed};
}

} // namespace

const std::vector<DemoShop>& ShopBook::Shops()
{
    static const std::vector<DemoShop> shops = MakeShops();
    return shops;
}

const DemoShop& ShopBook::DemoShopOnSearchHost()
{
    return Shops().front();
}

std::string ShopBook::HostOf(const DemoShop& shop) const
{
    return shop.Label.empty() ? Market.ShopSearchHost : shop.Label + "." + Market.MarketDomain;
}

const DemoShop* ShopBook::ShopOnHost(const std::string& host) const
{
    for (const DemoShop& shop : Shops()) {
        if (HostOf(shop) == host)
            return &shop;
    }
    return nullptr;
}

const DemoShopList* ShopBook::ListFor(const DemoShop& shop, const RequestTarget& target)
{
    if (!shop.NamesList)
        return nullptr;
    if (!shop.CategoryId.empty() && target.Param("catId") == shop.CategoryId)
        return &shop.CategoryList;
    return &shop.List;
}

bool ShopBook::IsCategoryPath(const DemoShop& shop, const std::string& path)
{
    // Without the first test a shop with no category would answer to "/category-.htm".
    return !shop.CategoryId.empty() && path == CategoryPath(shop);
}

std::string ShopBook::ListAddress(const DemoShopList& list)
{
    return std::string(kListPath) + "?" + list.Query;
}

std::string ShopBook::CategoryPath(const DemoShop& shop)
{
    return "/category-" + shop.CategoryId + ".htm";
}
