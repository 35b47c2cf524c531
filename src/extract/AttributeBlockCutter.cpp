/*
 * Cuts a section out of page text by finding an opening marker, then a closing one searched from
 * there on. A missing opening marker gives an empty string.
 */
#include "AttributeBlockCutter.h"

#include "GbkMarkers.h"
#include "MarkerSearch.h"

namespace {

namespace M = MarkerSearch;

// Every marker of a marketplace page's attribute section is skipped by this many bytes.
constexpr long MarketMarkerSkip = 14;

} // namespace

std::string AttributeBlockCutter::CutMarketAttributeBlock(const std::string& pageText)
{
    long start = M::Find(pageText, "ItemAttributes");
    if (start < 0)
        start = M::Find(pageText, "attributes-list");
    if (start < 0)
        start = M::Find(pageText, GbkMarkers::ProductParameters);
    if (start < 0)
        return {};
    const long end = M::Find(pageText, GbkMarkers::DescriptionLoading, start);
    if (end <= 0)
        return {};
    // The skip is 14 whichever marker matched: that is all of "ItemAttributes", but one byte short
    // of "attributes-list", whose last "t" then opens the block.
    return M::Cut(pageText, start + MarketMarkerSkip, end);
}

std::string AttributeBlockCutter::CutMallAttributeBlock(const std::string& bodyHtml,
                                                        const std::string& bodyText)
{
    const long group = M::Find(bodyHtml, "newProGroup");
    if (group >= 0)
        return M::Cut(bodyHtml, group, M::Find(bodyHtml, "progressiveSupport", group));
    const long start = M::Find(bodyText, GbkMarkers::ProductParameters);
    if (start < 0)
        return {};
    const long end = M::Find(bodyText, GbkMarkers::DescriptionLoading, start);
    // Unlike the marketplace cut, the opening marker stays in the block, and a missing closing
    // marker keeps everything to the end.
    return end < 0 ? M::CutToEnd(bodyText, start) : M::Cut(bodyText, start, end);
}

bool AttributeBlockCutter::IsMallAddress(const std::string& address)
{
    return M::Contains(address, "tmall");
}
