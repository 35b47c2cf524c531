#pragma once

#include <string>

struct ItemRecord;
struct PropertyState;
struct PublishSettings;

// Builds the five property strings of a row: attributes from ItemRecord::AttributeBlock (or the
// page when there is none) and, in mode 0, the sale properties and their combinations.
namespace PropertyStringBuilder {

// Appends to the five strings (the caller starts them empty). skuTotal receives the quantity
// total of the combinations in mode 0 and is left as passed otherwise.
void BuildPropertyStrings(int mode, std::string& propertyIds, std::string& skuString,
                          std::string& inputPropertyValues, std::string& inputPropertyIds,
                          std::string& propertyAliases, std::string categoryId,
                          std::string& skuTotal, const ItemRecord& record,
                          const PublishSettings& settings, PropertyState& state);

} // namespace PropertyStringBuilder
