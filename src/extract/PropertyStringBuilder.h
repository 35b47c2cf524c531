#pragma once

#include "RowLimits.h"

#include <string>

struct ItemRecord;
struct PropertyState;
struct PublishSettings;

// Builds the five property strings of a row: attributes from ItemRecord::AttributeBlock (or the
// page when there is none) and, in mode 0, the sale properties and their combinations.
namespace PropertyStringBuilder {

// Appends to the five strings (the caller starts them empty). skuTotal receives the quantity
// total of the combinations in mode 0 and is left as passed otherwise. The attributes stop being
// mapped once the strings pass the size of a row; the result tells whether they fit into one, and
// when not, whether too many combinations or too many bytes kept them out.
RowLimits::Fit BuildPropertyStrings(int mode, std::string& propertyIds, std::string& skuString,
                                    std::string& inputPropertyValues, std::string& inputPropertyIds,
                                    std::string& propertyAliases, std::string categoryId,
                                    std::string& skuTotal, const ItemRecord& record,
                                    const PublishSettings& settings, PropertyState& state);

} // namespace PropertyStringBuilder
