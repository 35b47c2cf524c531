#pragma once

#include "RowLimits.h"

#include <string>

struct SaleValueTables;

// Writes one stock-keeping record per combination of sale property values.
namespace SkuCombiner {

// The price a record carries for the item's price: its every ".00" taken out and ".000000" after
// it ("25.00" gives "25.000000", "25.50" gives "25.50.000000").
std::string RecordPrice(std::string itemPrice);

// Appends "RecordPrice(itemPrice):quantity::id;id;…" for every combination, first group
// outermost, and sets skuTotal to the quantity, then to the sum over all records when there is
// any. More than RowLimits::MaxSkuCombinations combinations, or records that would pass
// RowLimits::MaxRowBytes, are not written at all: skuString stays as passed, skuTotal is the
// quantity, and the result says which limit was met.
RowLimits::Fit AppendSkuRecords(const SaleValueTables& tables, const std::string& itemPrice,
                                const std::string& quantity, std::string& skuString,
                                std::string& skuTotal);

} // namespace SkuCombiner
