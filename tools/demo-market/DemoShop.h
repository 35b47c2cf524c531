#pragma once

#include <string>

// One item list of a demo shop, as its asynchronous search serves it page by page: catalogue
// items FirstId, FirstId + Step, … (Count of them), PerPage to a page.
struct DemoShopList
{
    std::string Query; // the list address's query, as the shop page names it
    int FirstId = 1;
    int Step = 1;
    int Count = 0;
    int PerPage = 24;
    bool TabbedTitles = false; // titles written with "&#9;" where the item's title has spaces

    int PageCount() const { return (Count + PerPage - 1) / PerPage; }
    int ItemId(int index) const { return FirstId + index * Step; }
};

// A shop of the demo marketplace: its page, and the list that page names. A shop lives on a
// host of its own ("<Label>.<market domain>"), as shops do; the original demo shop has no label
// and lives on the shop-search host.
struct DemoShop
{
    std::string Label;
    std::string Name;
    bool NamesList = true; // false: the page never carries the list address
    DemoShopList List;
    // A category page "/category-<CategoryId>.htm" with a list of its own; empty: none.
    std::string CategoryId;
    DemoShopList CategoryList;
};
