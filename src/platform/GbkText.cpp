/*
 * Tells two-byte GBK characters by their byte ranges, and steps by whole characters when changing
 * case.
 */
#include "GbkText.h"

namespace {

bool IsLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool IsTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

} // namespace

std::size_t GbkText::CharLength(std::string_view text, std::size_t pos)
{
    // The size test comes first, so a lead byte at the end counts as one.
    const bool pair = pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])) &&
                      IsTrailByte(static_cast<unsigned char>(text[pos + 1]));
    return pair ? 2 : 1;
}

std::string GbkText::ToUpper(std::string_view text)
{
    std::string upper(text);
    for (std::size_t pos = 0; pos < upper.size();) {
        const std::size_t length = CharLength(upper, pos);
        // In 0x81 0x61 the second byte equals 'a', but length 2 leaves it unchanged.
        if (length == 1 && upper[pos] >= 'a' && upper[pos] <= 'z')
            upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
        pos += length;
    }
    return upper;
}
