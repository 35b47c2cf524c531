#pragma once

#include <string>

struct SaleValueTables;

// Reads the sale property groups (colour, size …) of a live item page into the value tables and
// the PropertyIds and PropertyAliases strings.
namespace SalePropertyReader {

// Returns how many values were found (stored or not).
int ExtractSaleProperties(const std::string& pageText, std::string& propertyIds,
                          std::string& propertyAliases, SaleValueTables& tables);

} // namespace SalePropertyReader
