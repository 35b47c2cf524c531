#pragma once

#include <string>

struct SaleValueTables;

// Writes one stock-keeping record per combination of sale property values.
namespace SkuCombiner {

// Appends "price.000000:quantity::id;id;…" for every combination, first group outermost, and
// sets skuTotal to the quantity, then to the sum over all records when there is any.
// Returns the number of records.
int AppendSkuRecords(const SaleValueTables& tables, const std::string& price,
                     const std::string& quantity, std::string& skuString, std::string& skuTotal);

} // namespace SkuCombiner
