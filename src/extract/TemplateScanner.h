#pragma once

#include <string>

struct AttributeStrings;
struct TemplateCaches;

// Finds attributes by walking the category template and looking for its names and values in the
// page, for pages whose attributes are not laid out as a list.
namespace TemplateScanner {

// Plain-text attribute block (lines ended by a carriage return).
void ScanBlockByTemplate(const std::string& categoryId, AttributeStrings& strings,
                         const std::string& block, TemplateCaches& caches);
// No attribute block: listed values found within 200 bytes after their name in the page.
void ScanPageByTemplate(const std::string& categoryId, AttributeStrings& strings,
                        const std::string& pageText, TemplateCaches& caches);

} // namespace TemplateScanner
