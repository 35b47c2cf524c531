/*
 * Replaces character references in GBK text in a single forward pass. Decode asks for a reference
 * at each "&"; a match yields a code point and the number of input bytes it took, and the code
 * point goes through UTF-8 into GBK. Anything else is copied through one whole character at a
 * time. The helpers keep no state between calls.
 */
#include "CharacterReferences.h"

#include "platform/CodePage.h"
#include "platform/GbkText.h"

#include <array>
#include <cstddef>
#include <optional>

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t Unnamed = U'?';

struct NamedReference
{
    std::string_view Name; // between "&" and ";"
    char32_t Character;
};

// Names are compared byte for byte, so case matters: "&AMP;" is not matched and stays in the text.
constexpr std::array<NamedReference, 6> Named{{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"nbsp", U' '},
}};

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<unsigned> HexDigitValue(char c)
{
    if (IsDecimalDigit(c))
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<unsigned> DigitValue(char c, unsigned base)
{
    if (base == 16)
        return HexDigitValue(c);
    return IsDecimalDigit(c) ? std::optional<unsigned>(static_cast<unsigned>(c - '0'))
                             : std::nullopt;
}

bool IsAllowedControl(char32_t c)
{
    return c == U'\t' || c == U'\n' || c == U'\r';
}

// A number past the last code point, a surrogate or a control character names nothing a title
// may hold.
char32_t Character(char32_t number)
{
    // GBK has no no-break space; in a title it is the space it looks like.
    if (number == 0xA0)
        return U' ';
    const bool control = number < 0x20 || (number >= 0x7F && number < 0xA0);
    const bool surrogate = number >= 0xD800 && number <= 0xDFFF;
    // Rejecting surrogates and numbers past the limit here means Utf8 is handed only code points
    // it can encode.
    if (number > LastCodePoint || surrogate || (control && !IsAllowedControl(number)))
        return Unnamed;
    return number;
}

// Expects a code point already filtered by Character. U+4E2D, for example, takes the three-byte
// branch and gives E4 B8 AD.
std::string Utf8(char32_t c)
{
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

struct Reference
{
    char32_t Character;
    std::size_t Length; // from "&" to ";", both included
};

// "&#" digits ";" or "&#x" hex digits ";"; the value stops growing past the last code point, so
// a number of any length can neither overflow nor name a character.
std::optional<Reference> NumericAt(std::string_view text, std::size_t amp)
{
    std::size_t at = amp + 2;
    unsigned base = 10;
    if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
        base = 16;
        ++at;
    }
    const std::size_t digitsStart = at;
    char32_t number = 0;
    for (; at < text.size(); ++at) {
        const std::optional<unsigned> digit = DigitValue(text[at], base);
        if (!digit)
            break;
        // The largest value this can reach is 0x10FFFF * 16 + 15 = 0x10FFFFF, which fits in 32
        // bits. Later digits are still consumed, so the length covers the whole reference.
        if (number <= LastCodePoint)
            number = number * base + *digit;
    }
    // Turns down "&#;" and "&#x;", which have no digits, and "&#38" without its semicolon.
    if (at == digitsStart || at >= text.size() || text[at] != ';')
        return std::nullopt;
    // For "&#38;" at position 0, the loop stops at 4, so the length is 5.
    return Reference{Character(number), at - amp + 1};
}

std::optional<Reference> NamedAt(std::string_view text, std::size_t amp)
{
    const std::string_view rest = text.substr(amp + 1);
    for (const NamedReference& named : Named) {
        // The strict size comparison guarantees a byte after the name, which makes the index for
        // the ";" valid. The 2 added to the length counts "&" and ";".
        if (rest.size() > named.Name.size() && rest.substr(0, named.Name.size()) == named.Name &&
            rest[named.Name.size()] == ';')
            return Reference{named.Character, named.Name.size() + 2};
    }
    return std::nullopt;
}

std::optional<Reference> ReferenceAt(std::string_view text, std::size_t amp)
{
    // A "#" settles the choice: a malformed number is not tried as a name.
    if (amp + 1 < text.size() && text[amp + 1] == '#')
        return NumericAt(text, amp);
    return NamedAt(text, amp);
}

} // namespace

std::string CharacterReferences::Decode(std::string_view gbk)
{
    std::string decoded;
    decoded.reserve(gbk.size());
    std::size_t at = 0;
    while (at < gbk.size()) {
        const std::optional<Reference> reference =
            gbk[at] == '&' ? ReferenceAt(gbk, at) : std::nullopt;
        if (reference) {
            decoded += CodePage::Utf8ToGbk(Utf8(reference->Character));
            // Moves past the reference in the input; the decoded character is never scanned again.
            at += reference->Length;
        } else {
            // Stepping by whole characters keeps the position on a first byte. The length must be
            // at least 1 for the loop to end; one reaching past the end is clamped by substr.
            const std::size_t length = GbkText::CharLength(gbk, at);
            decoded.append(gbk.substr(at, length));
            at += length;
        }
    }
    return decoded;
}
