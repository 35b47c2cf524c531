#pragma once

#include <cstddef>

// How much of an item one data-package row may carry. Pages are written by strangers: a few sale
// property groups of long value ids ask for hundreds of megabytes of combinations, and list items
// can repeat one long attribute value without end. No listing needs that much; such an item is
// not written, and the status line says why.
namespace RowLimits {

inline constexpr std::size_t MaxRowBytes = std::size_t{1} << 20; // all fields of a row together
inline constexpr long long MaxSkuCombinations = 10000;

// Whether the strings of an item stay within a row's size.
enum class Fit
{
    Fits,
    TooManyCombinations,
    TooLarge,
};

} // namespace RowLimits
