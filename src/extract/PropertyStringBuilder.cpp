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

struct AttributeTarget
{
    const std::string& CategoryId;
    std::string& PropertyIds;
    std::string& InputPropertyValues;
    std::string& InputPropertyIds;
    TemplateCaches& Caches;

    // Maps one attribute; false once the strings no longer fit into a row, which ends the walk.
    bool Map(const std::string& name, const std::string& value) const
    {
        AttributeMapper::MapAttribute(CategoryId, PropertyIds, InputPropertyValues,
                                      InputPropertyIds, name, value, Caches);
        return Fits();
    }

    bool Fits() const
    {
        return PropertyIds.size() + InputPropertyValues.size() + InputPropertyIds.size() <=
               RowLimits::MaxRowBytes;
    }
};

// Blocks written as script data: "name":"…","value":"…" records.
bool MapNameRecords(const std::string& block, const AttributeTarget& target)
{
    long record = M::Find(block, "\"name\":");
    if (record < 0)
        return false;
    while (record >= 0) {
        const long nameStart = M::Find(block, ":\"", record);
        const long nameEnd = nameStart < 0 ? -1 : M::Find(block, "\",", nameStart + 2);
        const long valueStart = nameEnd < 0 ? -1 : M::Find(block, ":\"", nameEnd);
        const long valueEnd = valueStart < 0 ? -1 : M::Find(block, "\"", valueStart + 2);
        if (valueEnd < 0 || !target.Map(M::Cut(block, nameStart + 2, nameEnd),
                                        M::Cut(block, valueStart + 2, valueEnd)))
            break;
        record = M::Find(block, "\"name\":", valueEnd);
    }
    return true;
}

void MapAttributeBlock(const std::string& block, const AttributeTarget& target)
{
    const auto map = [&target](const std::string& name, const std::string& value) {
        return target.Map(name, value);
    };
    if (AttributeListWalk::Walk(block, map) || MapNameRecords(block, target))
        return;
    TemplateScanner::ScanBlockByTemplate(target.CategoryId, target.PropertyIds,
                                         target.InputPropertyValues, target.InputPropertyIds, block,
                                         target.Caches);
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

RowLimits::Fit PropertyStringBuilder::BuildPropertyStrings(
    int mode, std::string& propertyIds, std::string& skuString, std::string& inputPropertyValues,
    std::string& inputPropertyIds, std::string& propertyAliases, std::string categoryId,
    std::string& skuTotal, const ItemRecord& record, const PublishSettings& settings,
    PropertyState& state)
{
    state.SaleValues.Clear();
    const std::string block = record.AttributeBlock;
    const bool withSaleProperties = mode == 0;
    if (withSaleProperties)
        SalePropertyReader::ExtractSaleProperties(record.PageText, propertyIds, propertyAliases,
                                                  state.SaleValues);
    const AttributeTarget target{categoryId, propertyIds, inputPropertyValues, inputPropertyIds,
                                 state.Caches};
    if (block.empty())
        TemplateScanner::ScanPageByTemplate(categoryId, propertyIds, inputPropertyValues,
                                            inputPropertyIds, record.PageText, state.Caches);
    else
        MapAttributeBlock(block, target);
    if (!target.Fits())
        return RowLimits::Fit::TooLarge;
    if (!withSaleProperties)
        return RowLimits::Fit::Fits;
    std::string price = ItemBasicsParser::GetPrice(record);
    M::RemoveAll(price, ".00");
    const RowLimits::Fit combinations = SkuCombiner::AppendSkuRecords(
        state.SaleValues, price, SkuQuantity(settings), skuString, skuTotal);
    if (combinations != RowLimits::Fit::Fits)
        return combinations;
    const std::size_t total = propertyIds.size() + skuString.size() + inputPropertyValues.size() +
                              inputPropertyIds.size() + propertyAliases.size();
    return total <= RowLimits::MaxRowBytes ? RowLimits::Fit::Fits : RowLimits::Fit::TooLarge;
}
