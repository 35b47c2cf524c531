#pragma once

#include "extract/MarkerCursor.h"

#include <string>

// One item as a list page writes it: its title and its link (scheme-less, "//…").
struct ShopListItem
{
    std::string Title;
    std::string Link;
};

// Reads one list page of a shop item by item. Items are found by "item-name"; those after the
// page's pager ("到第", searched from the first item) belong to other lists of the page and are
// not read; the search goes on 50 bytes after each item found. A page that says "没找到" after
// its first byte ends the whole list. Within the bounds of a list: an item whose title or link
// is too long is passed over, and a page gives no more than its share of items. Each marker is
// searched through the page once, so a page whose items all run to its end costs no more than
// any other page of its size.
class ShopListPageScan
{
public:
    enum class Step
    {
        Item,      // item holds the next item
        PageEnded, // no further item on this page
        ListEnded, // the list has no further pages
    };

    explicit ShopListPageScan(const std::string& page);

    // Whether the page says that the list has no further pages.
    static bool EndsList(const std::string& page);

    Step Next(ShopListItem& item);

private:
    enum class Cut
    {
        Taken,
        PassedOver, // a piece of the item is too long to be listed
        Missing,    // a piece of the item is missing, and so it is for every item after it
    };

    Cut CutItem(long at, ShopListItem& item);
    long FindEndTag(long from);

    const std::string& m_page;
    MarkerCursor m_itemName;
    MarkerCursor m_href;
    MarkerCursor m_quote;
    MarkerCursor m_tagEnd;
    // An item's anchor ends at "</A>" when the rest of the page holds one, else at "</a>".
    MarkerCursor m_upperEndTag;
    MarkerCursor m_lowerEndTag;
    bool m_listEnded;
    long m_scan{0};
    long m_pager{0};
    int m_items{0};
};
