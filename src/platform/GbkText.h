#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Character-wise walking of GBK bytes. A double-byte character's second byte may equal an ASCII
// byte ('\\', '|', letters), so any rule that looks at single characters walks whole characters.
namespace GbkText {

// Bytes taken by the character that starts at pos: 2 for a lead byte followed by a valid second
// byte, otherwise 1.
std::size_t CharLength(std::string_view text, std::size_t pos);

// The text with the ASCII letters of its single-byte characters in upper case; double-byte
// characters are kept as they are, so every position is the same as in the original.
std::string ToUpper(std::string_view text);

} // namespace GbkText
