// Sale property groups of any shape and value ids of any length, read from a page and combined
// under the limits of a row: the records are exactly the plain nested combinations when they fit,
// nothing at all when there are too many of them or they are too long, and the property strings
// of an item never pass the size of a row when they are said to fit.

#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "extract/RowLimits.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Sale property groups as a page writes them, shaped by the input.
std::string SaleGroups(FuzzedDataProvider& input)
{
    std::string page = input.ConsumeRandomLengthString(64);
    const int groups = input.ConsumeIntegralInRange(0, 5);
    for (int g = 0; g < groups; ++g) {
        page += input.ConsumeBool() ? "<dl class=\"tm-sale-prop\">" : "<dl class=\"tb-prop \">";
        const int values = input.ConsumeIntegralInRange(0, 24);
        for (int v = 0; v < values; ++v)
            page += "<li data-value=\"" + std::to_string(g) + ":" +
                    input.ConsumeRandomLengthString(48) + "\"><span>" +
                    input.ConsumeRandomLengthString(8) + "</span></li>";
        page += input.ConsumeBool() ? "</dl>" : "</DL>";
    }
    return page + input.ConsumeRandomLengthString(64);
}

// The plain nested enumeration, first group outermost, up to the first empty group.
void Combine(const SaleValueTables& tables, int group, const std::string& head,
             const std::string& ids, std::string& records)
{
    for (int i = 0; i < tables.Counts[group]; ++i) {
        const std::string combined = ids + tables.Values[group][i] + ";";
        if (group + 1 >= SaleValueTables::GroupCount || tables.Counts[group + 1] == 0)
            records += head + combined;
        else
            Combine(tables, group + 1, head, combined, records);
    }
}

long long Combinations(const SaleValueTables& tables)
{
    long long count = 0;
    for (int g = 0; g < SaleValueTables::GroupCount && tables.Counts[g] > 0; ++g)
        count = (count == 0 ? 1 : count) * tables.Counts[g];
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    ItemRecord record;
    record.PageText = SaleGroups(input);
    record.Price = input.ConsumeRandomLengthString(12);
    record.AttributeBlock = input.ConsumeRemainingBytesAsString();
    const std::string quantity = "7";

    SaleValueTables tables;
    std::string ids, aliases;
    CItemPageParser::ExtractSaleProperties(record.PageText, ids, aliases, tables);
    std::string skuString, skuTotal;
    const RowLimits::Fit fit =
        CItemPageParser::AppendSkuRecords(tables, "9", quantity, skuString, skuTotal);
    if (Combinations(tables) > RowLimits::MaxSkuCombinations) {
        if (fit != RowLimits::Fit::TooManyCombinations || !skuString.empty() ||
            skuTotal != quantity)
            std::abort();
    } else {
        std::string plain;
        Combine(tables, 0, "9.000000:" + quantity + "::", {}, plain);
        const bool fits = plain.size() <= RowLimits::MaxRowBytes;
        if (fit != (fits ? RowLimits::Fit::Fits : RowLimits::Fit::TooLarge) ||
            skuString != (fits ? plain : std::string()))
            std::abort();
    }

    PropertyState state;
    state.Caches.Folder = "/nonexistent-kelvo-fuzz/";
    PublishSettings settings;
    settings[PublishSettings::SkuQuantity] = quantity;
    const PropertyStrings item =
        CItemPageParser::BuildPropertyStrings("7", record, settings, state);
    const std::size_t bytes =
        item.Attributes.Size() + item.SkuString.size() + item.PropertyAliases.size();
    if (item.Fit == RowLimits::Fit::Fits && bytes > RowLimits::MaxRowBytes)
        std::abort();
    return 0;
}
