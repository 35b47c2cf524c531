#include "PropertyStringBuilder.h"

#include "AttributeMapper.h"
#include "GbkMarkers.h"
#include "ItemBasicsParser.h"
#include "ItemRecord.h"
#include "MarkerSearch.h"
#include "PropertyState.h"
#include "PublishSettings.h"
#include "SalePropertyReader.h"
#include "SkuCombiner.h"
#include "SpellingPair.h"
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

    void Map(const std::string& name, const std::string& value) const
    {
        AttributeMapper::MapAttribute(CategoryId, PropertyIds, InputPropertyValues,
                                      InputPropertyIds, name, value, Caches);
    }
};

// List items, "<li title=" tried first, then "<LI title=", then "<li>".
class ListItemSearch
{
public:
    explicit ListItemSearch(const std::string& block)
        : m_block(block), m_titled(block, "<li title=", "<LI title=")
    {
    }

    long Find(long from) const
    {
        const long titled = m_titled.Find(from);
        return titled >= 0 ? titled : M::Find(m_block, "<li>", from);
    }

private:
    const std::string& m_block;
    const SpellingPair m_titled;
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
        if (valueEnd < 0)
            break;
        target.Map(M::Cut(block, nameStart + 2, nameEnd), M::Cut(block, valueStart + 2, valueEnd));
        record = M::Find(block, "\"name\":", valueEnd);
    }
    return true;
}

// A value listing several choices (colours and the like) is split at its spaces.
void MapListItemValue(const std::string& name, std::string value, const AttributeTarget& target)
{
    if (M::Find(value, " ") <= 0) {
        target.Map(name, value);
        return;
    }
    long start = 0;
    for (long space = M::Find(value, " "); start <= static_cast<long>(value.size());
         space = M::Find(value, " ", start)) {
        const long end = space < 0 ? static_cast<long>(value.size()) : space;
        const std::string piece = M::Cut(value, start, end);
        if (!piece.empty())
            target.Map(name, piece);
        start = end + 1;
    }
}

// One "<li" item: the name before its colon and the value after it.
void MapListItem(const std::string& block, long item, const AttributeTarget& target)
{
    const long tagEnd = M::Find(block, "\">", item + 5);
    if (tagEnd < 0)
        return;
    const long wide = M::Find(block, GbkMarkers::WideColon, tagEnd);
    const long narrow = M::Find(block, ":", tagEnd);
    const long colon = wide < 0 || (narrow >= 0 && narrow < wide) ? narrow : wide;
    const std::string name = M::Cut(block, tagEnd + 2, colon);
    if (name.empty())
        return;
    const long titleStart = M::Find(block, "\"", item + 5);
    std::string title = titleStart < 0
                            ? std::string()
                            : M::Cut(block, titleStart + 1, M::Find(block, "\"", titleStart + 1));
    M::RemoveAll(title, "&nbsp;");
    std::string value = M::Cut(block, colon, M::Find(block, "</li", colon));
    M::RemoveAll(value, GbkMarkers::WideColon);
    M::RemoveAll(value, ":");
    M::RemoveAll(value, ": ");
    if (M::Contains(title, name + "\">")) {
        M::RemoveAll(value, " ");
        target.Map(name, value);
        return;
    }
    M::RemoveAll(value, "&nbsp;");
    MapListItemValue(name, value, target);
}

void MapAttributeBlock(const std::string& block, const AttributeTarget& target)
{
    const ListItemSearch items(block);
    long item = items.Find(1);
    if (item < 0) {
        if (!MapNameRecords(block, target))
            TemplateScanner::ScanBlockByTemplate(target.CategoryId, target.PropertyIds,
                                                 target.InputPropertyValues,
                                                 target.InputPropertyIds, block, target.Caches);
        return;
    }
    for (; item >= 0; item = items.Find(item + 1))
        MapListItem(block, item, target);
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

void PropertyStringBuilder::BuildPropertyStrings(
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
    if (!withSaleProperties)
        return;
    std::string price = ItemBasicsParser::GetPrice(record);
    M::RemoveAll(price, ".00");
    SkuCombiner::AppendSkuRecords(state.SaleValues, price, SkuQuantity(settings), skuString,
                                  skuTotal);
}
