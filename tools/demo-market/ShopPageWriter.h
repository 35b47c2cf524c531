#pragma once

#include "DemoShop.h"
#include "ListingAddresses.h"
#include "ListingBook.h"

#include <string>

// Writes the pages of the demo shops (UTF-8; the catalogue converts them to GBK).
//
// A shop page (and a category page) carries its list address in the value of the hidden field
// "J_ShopAsynSearchURL", "&" written "&amp;" as mark-up has it, with a further attribute after the
// value. A list page is written as the asynchronous search writes it, as script text: attribute
// quotes escaped with backslashes, item addresses without scheme. Its items come first, then the
// pager with "到第", then a recommendation that is not part of the list; a page past the last says
// "没找到".
class ShopPageWriter
{
public:
    static constexpr char kPagerMarker[] = "到第";
    static constexpr char kNothingFound[] = "没找到";

    ShopPageWriter(const ListingBook& listings, const ListingAddresses& addresses)
        : Listings(listings), Addresses(addresses)
    {
    }

    std::string ShopPage(const DemoShop& shop) const;
    std::string CategoryPage(const DemoShop& shop) const;
    std::string ListPage(const DemoShop& shop, const DemoShopList& list, int pageNumber) const;

private:
    std::string ListEntry(const DemoShopList& list, int index) const;
    static std::string Pager(const DemoShopList& list, int pageNumber);

    const ListingBook& Listings;
    const ListingAddresses& Addresses;
};
