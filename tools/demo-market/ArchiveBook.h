#pragma once

#include "DemoArchive.h"
#include "DemoItemMaker.h"

#include <cstdint>
#include <string>
#include <vector>

// The demo sellers and their archives. "demo_seller" has kArchiveSize archived items, ids from
// kFirstArchiveId up, made from the seed like the catalogue's items; "demo_empty" has none. The
// items vary, in a fixed rotation, every form a reader of the archive meets: quoted and unquoted
// titles, the small picture before the "=desc" link, after it or missing, picture servers with one
// and two digits, a price in "J_StrPrice" or as the first emphasis, a page without a category
// and a page without a location.
class ArchiveBook
{
public:
    static constexpr int kArchiveSize = 34;
    static constexpr int kFirstArchiveId = 30001;
    static constexpr int kItemsPerPage = 10;

    explicit ArchiveBook(uint64_t seed) : Items(seed) {}

    static const std::vector<DemoSeller>& Sellers();
    // The seller with that login name, or nullptr.
    static const DemoSeller* SellerNamed(const std::string& login);
    static int PageCount(const DemoSeller& seller);

    // The item at position index (from 0) of the seller's archive.
    ArchivedItem Item(int index) const;
    // 1 and the item when id names one of the seller's archived items, 0 otherwise.
    int Find(const DemoSeller& seller, const std::string& id, ArchivedItem& item) const;

private:
    DemoItemMaker Items;
};
