#pragma once

#include "extract/SpellingPair.h"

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
// its first byte ends the whole list.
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
    bool CutItem(long at, ShopListItem& item) const;

    const std::string& m_page;
    // An item's anchor ends at "</A>" when the rest of the page holds one, else at "</a>".
    SpellingPair m_endTag;
    bool m_listEnded;
    long m_scan{0};
    long m_pager{0};
};
