#pragma once

#include <string>

// Cuts the attribute section (ItemRecord::AttributeBlock) out of a loaded item page, as the
// item download dialog does before the row is written.
class AttributeBlockCutter
{
public:
    // Marketplace item page text. Empty when no attribute marker is present.
    std::string CutMarketAttributeBlock(const std::string& pageText) const;
    // Mall item page: body HTML, and the body's plain text used when the HTML has no
    // "newProGroup" section.
    std::string CutMallAttributeBlock(const std::string& bodyHtml,
                                      const std::string& bodyText) const;
    // Whether an item address is a mall address (it contains "tmall").
    static bool IsMallAddress(const std::string& address);
};
