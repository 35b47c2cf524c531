#pragma once

#include <string>

// The scrambling of value ids in template files. A stored id is a row digit followed by the
// value id with each character shifted up by an offset that depends on the row and the position.
namespace ValueIdCipher {

inline constexpr int RowCount = 8;

// Stored id -> value id. A first character other than "1" … "7" selects row 0.
void DescrambleValueId(const std::string& stored, std::string& valueId);
// Value id -> stored id in the given row (0 … 7), the inverse of DescrambleValueId.
std::string ScrambleValueId(const std::string& valueId, int row);

// The offset subtracted from the character at position i of a value id in row r.
int Offset(int row, int position);

} // namespace ValueIdCipher
