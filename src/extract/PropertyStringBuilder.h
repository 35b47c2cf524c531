#pragma once

#include "AttributeMapper.h"
#include "RowLimits.h"

#include <string>

struct ItemRecord;
struct PropertyState;
struct PublishSettings;

// The five property strings of a row, and the quantity total of the item's combinations.
struct PropertyStrings
{
    AttributeStrings Attributes; // PropertyIds also lists the sale property values
    std::string SkuString;
    std::string PropertyAliases;
    // The quantity total of the combinations; it stays empty when the attributes alone do not fit.
    std::string SkuTotal;
    // Whether the strings fit into one row, and when not, whether too many combinations or too
    // many bytes kept them out.
    RowLimits::Fit Fit{RowLimits::Fit::Fits};
};

// Builds the property strings of a row: the sale properties and their combinations, and the
// attributes from ItemRecord::AttributeBlock (or the page when there is none).
namespace PropertyStringBuilder {

// The attributes stop being mapped once the strings pass the size of a row.
PropertyStrings BuildPropertyStrings(const std::string& categoryId, const ItemRecord& record,
                                     const PublishSettings& settings, PropertyState& state);

} // namespace PropertyStringBuilder
