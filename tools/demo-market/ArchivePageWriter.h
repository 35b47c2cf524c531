#pragma once

#include "ArchiveBook.h"
#include "platform/MarketSettings.h"

#include <string>

// Writes the pages of a seller's archive (UTF-8; they are sent in GBK).
//
// A list page holds kItemsPerPage rows "with-sid", each a title link to the archived item page,
// the small picture "…/bao/uploaded/i<server>/<file>.jpg_sum.jpg" and a "=desc" link; the rows
// start well after the first 2000 bytes of the body. Below them comes the pager: the current page
// as "curr-page" … "selected" … "gotoPage('N')", "下一页" on every page but the last, and the
// footer "版权所有". The page's own script function gotoPage(N) loads list page N. An empty archive
// says "没有找到符合条件的宝贝" instead of rows and pager.
//
// An archived item page gives the category ("category=item_…&"), the price ("J_StrPrice" or the
// first emphasis) and the location ("所 在 地：" in a span, the place up to "</li>"), and ends a
// few bytes after "关于淘宝".
class ArchivePageWriter
{
public:
    static constexpr char kListPath[] = "/auction/merchandise/auction_list.htm";
    static constexpr char kHistoryPath[] = "/auction/goods/goods_in_history.htm";
    static constexpr char kItemPrefix[] = "/auction/item_detail-0dbh-";
    static constexpr char kItemSuffix[] = ".jhtml";

    ArchivePageWriter(const MarketSettings& market, const ArchiveBook& archive)
        : Market(market), Archive(archive)
    {
    }

    // The list's first page, as the history page sends the seller there.
    std::string ListAddress() const;
    std::string ItemAddress(const ArchivedItem& item) const;

    std::string ListPage(const DemoSeller& seller, int pageNumber) const;
    std::string ItemPage(const DemoSeller& seller, const ArchivedItem& item) const;

private:
    std::string SiteHeader(const DemoSeller& seller) const;
    std::string ListRow(const ArchivedItem& item) const;
    std::string SmallPicture(const ArchivedItem& item) const;
    static std::string Pager(int pageNumber, int pageCount);
    std::string Footer() const;

    const MarketSettings& Market;
    const ArchiveBook& Archive;
};
