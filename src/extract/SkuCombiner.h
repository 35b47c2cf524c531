#pragma once

#include "RowLimits.h"

#include <string>

struct SaleValueTables;

// Writes one stock-keeping record per combination of sale property values.
namespace SkuCombiner {

// Appends "price.000000:quantity::id;id;…" for every combination, first group outermost, and
// sets skuTotal to the quantity, then to the sum over all records when there is any.
// More than RowLimits::MaxSkuCombinations combinations, or records that would pass
// RowLimits::MaxRowBytes, are not written at all: skuString stays as passed, skuTotal is the
// quantity, and the result says which limit was met.
RowLimits::Fit AppendSkuRecords(const SaleValueTables& tables, const std::string& price,
                                const std::string& quantity, std::string& skuString,
                                std::string& skuTotal);

} // namespace SkuCombiner
