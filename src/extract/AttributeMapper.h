#pragma once

#include <string>

struct TemplateCaches;

// Maps one attribute (name and value as shown on the item page) to property and value ids with
// the category's template and brand files, appending to the three attribute strings:
// PropertyIds ("pid:vid;"), InputPropertyIds (",pid") and InputPropertyValues (",text").
namespace AttributeMapper {

// Returns 1 when the template rules ran, 0 when the template file is missing.
int MapAttribute(const std::string& categoryId, std::string& propertyIds,
                 std::string& inputPropertyValues, std::string& inputPropertyIds,
                 const std::string& name, const std::string& value, TemplateCaches& caches);
// Brand value through the category's brand file; a brand not listed there is typed text.
void MapBrand(const std::string& categoryId, std::string& propertyIds,
              std::string& inputPropertyValues, std::string& inputPropertyIds,
              const std::string& brand, TemplateCaches& caches);
// Finds the name in a plain-text attribute block and maps the value written after it.
void MapNamedAttribute(const std::string& categoryId, std::string& propertyIds,
                       std::string& inputPropertyValues, std::string& inputPropertyIds,
                       const std::string& name, const std::string& block, TemplateCaches& caches);

// A value in a plain-text block: from start up to the nearer of the next space and the next
// carriage return searched from endSearch. Returns 0, with an empty value, unless both follow.
int PlainValue(const std::string& block, long start, long endSearch, std::string& value);

} // namespace AttributeMapper
