#pragma once

#include "DemoListing.h"
#include "ListingAddresses.h"
#include "ListingBook.h"
#include "SearchQuery.h"

#include <string>
#include <vector>

// Writes the marketplace search's results page (UTF-8; the catalogue converts it to GBK): the
// title "<query> - 淘宝网搜索", a heading, and the catalogue items whose titles match the query,
// simple items first, then the marketplace's and the mall's feature items, at most
// kMaxResults, each a link to its item page with its price. The demo shops list catalogue items
// only, so their items are among these. The query is shown as escaped mark-up wherever it
// appears.
class SearchPageWriter
{
public:
    static constexpr size_t kMaxResults = 48;

    SearchPageWriter(const ListingBook& listings, const ListingAddresses& addresses)
        : Listings(listings), Addresses(addresses)
    {
    }

    std::string ResultsPage(const SearchQuery& query) const;

private:
    std::vector<DemoListing> MatchingListings(const SearchQuery& query) const;
    std::string ResultEntry(const DemoListing& listing) const;

    const ListingBook& Listings;
    const ListingAddresses& Addresses;
};
