#include "ShopListPageScan.h"

#include "ListBounds.h"
#include "ListFile.h"
#include "extract/CharacterReferences.h"
#include "extract/GbkMarkers.h"
#include "extract/MarkerSearch.h"

namespace {

constexpr std::string_view ItemName = "item-name";
constexpr long ItemStep = 50;
// The list page writes its links as href=\"//…\", the attribute's quotes escaped.
constexpr std::string_view LinkStart = "href=\\\"";
// The backslash that escapes the link's closing quote.
constexpr long QuoteEscape = 1;
// The quote that ends the link is looked for from 20 bytes after "href=".
constexpr long LinkEndSkip = 20;

} // namespace

ShopListPageScan::ShopListPageScan(const std::string& page)
    : m_page(page), m_itemName(page, ItemName), m_href(page, "href="), m_quote(page, "\""),
      m_tagEnd(page, ">"), m_upperEndTag(page, "</A>"), m_lowerEndTag(page, "</a>"),
      m_listEnded(EndsList(page))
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
    while (m_items < ListBounds::ItemsPerPage) {
        const long at = m_itemName.Find(m_scan);
        if (at >= 0 && m_scan == 0)
            m_pager = MarkerSearch::Find(m_page, GbkMarkers::Pager, at);
        if (at < 0 || (m_pager >= 1 && at > m_pager))
            return Step::PageEnded;
        const Cut cut = CutItem(at, item);
        if (cut == Cut::Missing)
            return Step::PageEnded;
        m_scan = at + ItemStep;
        if (cut == Cut::Taken) {
            ++m_items;
            return Step::Item;
        }
    }
    return Step::PageEnded;
}

// The link lies between the escaped quotes of href=\"//…\"; the title between the anchor's ">"
// and its end tag.
ShopListPageScan::Cut ShopListPageScan::CutItem(long at, ShopListItem& item)
{
    const long href = m_href.Find(at);
    const long quote = href < 0 ? -1 : m_quote.Find(href + LinkEndSkip);
    const long open = quote < 0 ? -1 : m_tagEnd.Find(quote);
    const long close = open < 0 ? -1 : FindEndTag(open);
    if (close < 0)
        return Cut::Missing;
    // The link runs from after its opening quote to the backslash before its closing one.
    const long linkBegin = href + MarkerSearch::Length(LinkStart);
    const long linkEnd = quote - QuoteEscape;
    if (!ListBounds::FitsPiece(open + 1, close) || !ListBounds::FitsPiece(linkBegin, linkEnd))
        return Cut::PassedOver;
    item.Title = CharacterReferences::Decode(MarkerSearch::Cut(m_page, open + 1, close));
    item.Link = MarkerSearch::Cut(m_page, linkBegin, linkEnd);
    ListFile::RemoveSeparators(item.Title);
    ListFile::RemoveSeparators(item.Link);
    return Cut::Taken;
}

long ShopListPageScan::FindEndTag(long from)
{
    const long upper = m_upperEndTag.Find(from);
    return upper >= 0 ? upper : m_lowerEndTag.Find(from);
}
