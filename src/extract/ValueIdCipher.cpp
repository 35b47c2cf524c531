#include "ValueIdCipher.h"

namespace {

// Offsets of the first ten positions of a row, read from one sequence of 73 entries with a row
// stride of 9; every later position uses the same further offset.
constexpr int RowStride = 9;
constexpr int LastRowedPosition = 9;
constexpr int FurtherOffset = 5;

constexpr int SequenceEntry(int k)
{
    return (7 * k + 3) % 10;
}

int RowOf(char selector)
{
    return selector >= '1' && selector <= '7' ? selector - '0' : 0;
}

} // namespace

int ValueIdCipher::Offset(int row, int position)
{
    if (position > LastRowedPosition)
        return FurtherOffset;
    return SequenceEntry(RowStride * row + position);
}

void ValueIdCipher::DescrambleValueId(const std::string& stored, std::string& valueId)
{
    std::string result;
    if (!stored.empty()) {
        const int row = RowOf(stored[0]);
        result.reserve(stored.size() - 1);
        for (std::size_t i = 1; i < stored.size(); ++i)
            result += static_cast<char>(stored[i] - Offset(row, static_cast<int>(i - 1)));
    }
    valueId.swap(result);
}

std::string ValueIdCipher::ScrambleValueId(const std::string& valueId, int row)
{
    std::string stored(1, static_cast<char>('0' + row));
    for (std::size_t i = 0; i < valueId.size(); ++i)
        stored += static_cast<char>(valueId[i] + Offset(row, static_cast<int>(i)));
    return stored;
}
