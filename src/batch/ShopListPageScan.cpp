#include "ShopListPageScan.h"

#include "ListFile.h"
#include "extract/GbkMarkers.h"
#include "extract/MarkerSearch.h"

namespace {

constexpr std::string_view ItemName = "item-name";
constexpr long ItemStep = 50;

} // namespace

ShopListPageScan::ShopListPageScan(const std::string& page)
    : m_page(page), m_endTag(page, "</A>", "</a>"), m_listEnded(EndsList(page))
{
}

bool ShopListPageScan::EndsList(const std::string& page)
{
    return MarkerSearch::Find(page, GbkMarkers::NothingFound) > 0;
}

ShopListPageScan::Step ShopListPageScan::Next(ShopListItem& item)
{
    if (m_listEnded)
        return Step::ListEnded;
    const long at = MarkerSearch::Find(m_page, ItemName, m_scan);
    if (at >= 0 && m_scan == 0)
        m_pager = MarkerSearch::Find(m_page, GbkMarkers::Pager, at);
    if (at < 0 || (m_pager >= 1 && at > m_pager) || !CutItem(at, item))
        return Step::PageEnded;
    m_scan = at + ItemStep;
    return Step::Item;
}

// The link lies between the escaped quotes of href=\"//…\"; the title between the anchor's ">"
// and its end tag. An item whose pieces are missing ends the page: nothing after it can be cut.
bool ShopListPageScan::CutItem(long at, ShopListItem& item) const
{
    const long href = MarkerSearch::Find(m_page, "href=", at);
    const long quote = href < 0 ? -1 : MarkerSearch::Find(m_page, "\"", href + 20);
    const long open = quote < 0 ? -1 : MarkerSearch::Find(m_page, ">", quote);
    const long close = open < 0 ? -1 : m_endTag.Find(open);
    if (close < 0)
        return false;
    item.Title = MarkerSearch::Cut(m_page, open + 1, close);
    item.Link = MarkerSearch::Cut(m_page, href + 7, quote - 1);
    ListFile::RemoveSeparators(item.Title);
    ListFile::RemoveSeparators(item.Link);
    return true;
}
