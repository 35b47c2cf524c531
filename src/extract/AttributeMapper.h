#pragma once

#include <cstddef>
#include <string>

struct TemplateCaches;

// The three attribute strings of a row. The attribute steps only ever append to them; an item
// starts them empty.
struct AttributeStrings
{
    std::string PropertyIds;         // "pid:vid;" for each chosen value
    std::string InputPropertyValues; // ",text" for each typed property, ";name;text" additions
    std::string InputPropertyIds;    // ",pid" for each typed property

    std::size_t Size() const
    {
        return PropertyIds.size() + InputPropertyValues.size() + InputPropertyIds.size();
    }
};

// Maps one attribute (name and value as shown on the item page) to property and value ids with
// the category's template and brand files, appending to the attribute strings.
namespace AttributeMapper {

// Returns 1 when the template rules ran, 0 when the template file is missing.
int MapAttribute(const std::string& categoryId, AttributeStrings& strings, const std::string& name,
                 const std::string& value, TemplateCaches& caches);
// Brand value through the category's brand file; a brand not listed there is typed text.
void MapBrand(const std::string& categoryId, AttributeStrings& strings, const std::string& brand,
              TemplateCaches& caches);
// Finds the name in a plain-text attribute block and maps the value written after it.
void MapNamedAttribute(const std::string& categoryId, AttributeStrings& strings,
                       const std::string& name, const std::string& block, TemplateCaches& caches);

// A value in a plain-text block: from start up to the nearer of the next space and the next
// carriage return searched from endSearch. Returns 0, with an empty value, unless both follow.
int PlainValue(const std::string& block, long start, long endSearch, std::string& value);

} // namespace AttributeMapper
