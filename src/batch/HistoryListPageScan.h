#pragma once

#include "ListFile.h"

#include <string>

struct MarketSettings;

// Reads one archive list page, as the hidden browser hands out its body mark-up. Items are the
// rows "with-sid", searched from byte 2000 on (the seller centre's menu comes first); each gives
// a title from its "title=" attribute, quoted or not, and an archive key: the id from its link
// and, when the row's small picture lies before its "=desc" link, "&" and the picture's path.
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
    std::string PicturePath(long linkEnd, long description) const;

    const std::string& m_page;
    std::string m_itemPrefix;
    long m_scan;
};
