#pragma once

#include "ListFile.h"
#include "extract/MarkerCursor.h"

#include <string>

struct MarketSettings;

// Reads one archive list page, as the hidden browser hands out its body mark-up. Items are the
// rows "with-sid", searched from byte 2000 on (the seller centre's menu comes first); each gives
// a title from its "title=" attribute, quoted or not, and an archive key: the id from its link
// and, when the row's small picture lies before its "=desc" link, "&" and the picture's path.
// Within the bounds of a list: a row whose title, link or picture path is too long, or whose
// link names no archive id, is passed over, and a page gives no more than its share of items.
// Each marker is searched through the page once, however many rows point to the same far-off
// marker.
class HistoryListPageScan
{
public:
    HistoryListPageScan(const std::string& page, const MarketSettings& market);

    // The footer has arrived: the page is whole.
    bool IsWhole() const;
    // The page's number in its pager ("curr-page" … "selected" … "gotoPage('N')"); current when
    // the page names none.
    int PageNumber(int current) const;
    bool HasNextPage() const;
    // "没有找到符合条件的宝贝" after the page's first byte.
    bool SaysNothingFound() const;

    // The next item after the last one read: title and archive key. False when the page has no
    // further item, or the next one lacks a piece that nothing after it could be read without.
    bool Next(ListRecord& item);

private:
    // Cuts the row at row into item; false when a piece of it is too long to be listed, or its
    // link names no archive id.
    bool CutRow(long row, long title, long link, long linkEnd, ListRecord& item);
    // Where the row's picture path lies, when it shows its picture before its "=desc" link:
    // false when it shows none.
    bool FindPicturePath(long linkEnd, long description, long& begin, long& end);

    const std::string& m_page;
    std::string m_itemPrefix;
    MarkerCursor m_row;
    MarkerCursor m_title;
    MarkerCursor m_link;
    MarkerCursor m_quote;
    MarkerCursor m_description;
    MarkerCursor m_pictureStart;
    MarkerCursor m_pictureEnd;
    long m_scan;
    int m_items{0};
};
