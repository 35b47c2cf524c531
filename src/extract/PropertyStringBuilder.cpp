/*
 * Builds the property strings of one item's row in stages that share one result object. Sale
 * properties are read from the page first, attributes are then mapped into the same strings, and
 * finally the sale values are combined into SKU records. Size checks after the later stages end
 * the work early, with Fit holding the outcome. The caches in the passed state carry over to the
 * next item, while its sale values are rebuilt here.
 */
#include "PropertyStringBuilder.h"

#include "AttributeListWalk.h"
#include "AttributeMapper.h"
#include "GbkMarkers.h"
#include "ItemBasicsParser.h"
#include "ItemRecord.h"
#include "MarkerSearch.h"
#include "PropertyState.h"
#include "PublishSettings.h"
#include "SalePropertyReader.h"
#include "SkuCombiner.h"
#include "TemplateScanner.h"

namespace {

namespace M = MarkerSearch;

constexpr std::string_view DefaultSkuQuantity = "200";

// Holds references only, so mapping writes straight into the caller's strings; it must not outlive
// them, the category id or the caches.
struct AttributeTarget
{
    const std::string& CategoryId;
    AttributeStrings& Strings;
    TemplateCaches& Caches;

    // Maps one attribute; false once the strings no longer fit into a row, which ends the walk.
    bool Map(const std::string& name, const std::string& value) const
    {
        // Mapped first and measured afterwards, so the strings can end up over the limit by what
        // the last attribute added.
        AttributeMapper::MapAttribute(CategoryId, Strings, name, value, Caches);
        return Fits();
    }

    bool Fits() const { return Strings.Size() <= RowLimits::MaxRowBytes; }
};

// Blocks written as script data: "name":"…","value":"…" records.
bool MapNameRecords(const std::string& block, const AttributeTarget& target)
{
    long record = M::Find(block, "\"name\":");
    if (record < 0)
        return false;
    while (record >= 0) {
        // In "name":"Color","value":"Red" the first :" is at 6, so the name is cut from 8 to 13;
        // the next :" is at 22, so the value is cut from 24 to 27.
        const long nameStart = M::Find(block, ":\"", record);
        const long nameEnd = nameStart < 0 ? -1 : M::Find(block, "\",", nameStart + 2);
        const long valueStart = nameEnd < 0 ? -1 : M::Find(block, ":\"", nameEnd);
        const long valueEnd = valueStart < 0 ? -1 : M::Find(block, "\"", valueStart + 2);
        if (valueEnd < 0 || !target.Map(M::Cut(block, nameStart + 2, nameEnd),
                                        M::Cut(block, valueStart + 2, valueEnd)))
            break;
        record = M::Find(block, "\"name\":", valueEnd);
    }
    // One name key is enough to count the block as handled, even if its record is cut short or the
    // row filled up.
    return true;
}

void MapAttributeBlock(const std::string& block, const AttributeTarget& target)
{
    const auto map = [&target](const std::string& name, const std::string& value) {
        return target.Map(name, value);
    };
    // Each reader runs only when the one before it returned false.
    if (AttributeListWalk::Walk(block, map) || MapNameRecords(block, target))
        return;
    TemplateScanner::ScanBlockByTemplate(target.CategoryId, target.Strings, block, target.Caches);
}

std::string SkuQuantity(const PublishSettings& settings)
{
    std::string quantity = settings[PublishSettings::SkuQuantity];
    if (quantity.empty())
        quantity = DefaultSkuQuantity;
    M::RemoveAll(quantity, " ");
    return quantity;
}

} // namespace

PropertyStrings PropertyStringBuilder::BuildPropertyStrings(const std::string& categoryId,
                                                            const ItemRecord& record,
                                                            const PublishSettings& settings,
                                                            PropertyState& state)
{
    PropertyStrings strings;
    AttributeStrings& attributes = strings.Attributes;
    // The state still holds the previous item's sale values, which would otherwise mix into this
    // item's combinations.
    state.SaleValues.Clear();
    const std::string block = record.AttributeBlock;
    SalePropertyReader::ExtractSaleProperties(record.PageText, attributes.PropertyIds,
                                              strings.PropertyAliases, state.SaleValues);
    const AttributeTarget target{categoryId, attributes, state.Caches};
    if (block.empty())
        TemplateScanner::ScanPageByTemplate(categoryId, attributes, record.PageText, state.Caches);
    else
        MapAttributeBlock(block, target);
    if (!target.Fits()) {
        strings.Fit = RowLimits::Fit::TooLarge;
        return strings;
    }
    strings.Fit =
        SkuCombiner::AppendSkuRecords(state.SaleValues, ItemBasicsParser::GetPrice(record),
                                      SkuQuantity(settings), strings.SkuString, strings.SkuTotal);
    // Returning here keeps the combiner's own reason instead of replacing it with TooLarge.
    if (strings.Fit != RowLimits::Fit::Fits)
        return strings;
    const std::size_t total =
        attributes.Size() + strings.SkuString.size() + strings.PropertyAliases.size();
    // Parts that fit separately can still be too long together; SkuTotal is not counted.
    if (total > RowLimits::MaxRowBytes)
        strings.Fit = RowLimits::Fit::TooLarge;
    return strings;
}
