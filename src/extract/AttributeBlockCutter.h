#pragma once

#include <string>

// Cuts the attribute section (ItemRecord::AttributeBlock) out of a loaded item page, as the
// item download dialog does before the row is written.
namespace AttributeBlockCutter {

// Marketplace item page text. Empty when no attribute marker is present.
std::string CutMarketAttributeBlock(const std::string& pageText);
// Mall item page: body HTML, and the body's plain text used when the HTML has no
// "newProGroup" section.
std::string CutMallAttributeBlock(const std::string& bodyHtml, const std::string& bodyText);
// Whether an item address is a mall address (it contains "tmall").
bool IsMallAddress(const std::string& address);

} // namespace AttributeBlockCutter
