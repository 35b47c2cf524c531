#pragma once

#include <string>
#include <string_view>

// Conversions between the system code page (GBK, code page 936) that every text file and all
// page text use, and the Unicode forms of the borders: the browser's document text (UTF-16),
// widgets and terminals (UTF-8) and the data-package rows (UTF-16LE bytes).
//
// A character that GBK cannot hold becomes '?', as the platform's default character does (a
// surrogate pair is one character and gives one '?'; a lone surrogate gives one '?').
// A byte sequence that is not valid GBK never stops a conversion: each byte that cannot start or
// complete a character becomes U+003F '?' (a lead byte followed by a bad trail byte consumes only
// the lead byte, so an ASCII byte after it survives). A well-formed pair that the table leaves
// empty (the user-defined areas) is one character and gives one '?'. Broken UTF-8 gives one '?'
// per byte that is not part of a well-formed sequence. Single byte 0x80 is the euro sign.
// All functions are safe to call from several threads at once.
namespace CodePage {

std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view text);

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// True when the bytes are UTF-8 throughout: no overlong forms, surrogates or code points above
// U+10FFFF, so GBK text is hardly ever taken for it.
bool IsWellFormedUtf8(std::string_view bytes);

// The UTF-16LE bytes of a GBK text, without byte-order mark, as rows of the data package hold them.
std::string GbkToUtf16LeBytes(std::string_view gbk);

} // namespace CodePage
