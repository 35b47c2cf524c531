#pragma once

#include "ArchiveBook.h"
#include "ArchivePageWriter.h"
#include "MarketPage.h"
#include "RequestTarget.h"
#include "SellerLogin.h"
#include "platform/MarketSettings.h"

#include <cstdint>
#include <string>

// What a request brings besides its address that the seller pages look at.
struct SellerVisit
{
    std::string Cookies; // the "Cookie" header
    bool Posted = false; // a POST; Form holds its body
    std::string Form;
};

// The pages that know who is logged in: the login page on the login host, and the seller's
// archive on the archive host. A visitor without the login cookie is sent from any archive
// address to the login page, which sends them back there afterwards. A logged-in seller gets:
//
// - "/auction/goods/goods_in_history.htm": a redirect to the archive list;
// - "/auction/merchandise/auction_list.htm?type=4[&page=N]": list page N (1 without "page");
// - "/auction/item_detail-0dbh-<id>.jhtml": the archived item page of one of their own items.
class SellerDesk
{
public:
    SellerDesk(MarketSettings market, uint64_t seed);

    // 1 and the page when the address is one of these, 0 otherwise.
    int Find(const RequestTarget& target, const SellerVisit& visit, MarketPage& page) const;

private:
    int ArchiveItemPage(const std::string& path, const DemoSeller& seller, MarketPage& page) const;

    MarketSettings Market;
    ArchiveBook Archive;
    ArchivePageWriter Pages;
    SellerLogin Login;
};
