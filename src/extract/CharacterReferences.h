#pragma once

#include <string>
#include <string_view>

// The character references of mark-up text (GBK bytes): "&amp;", "&lt;", "&gt;", "&quot;",
// "&apos;", "&nbsp;", "&#N;" and "&#xH;" become the characters they name, once, from left to
// right ("&amp;amp;" gives "&amp;"). A reference that lacks its ";" or names nothing known stays
// as it stands. A number that names no character (0, a surrogate, above U+10FFFF) or a control
// character other than TAB, CR and LF, gives '?'; so does a character GBK cannot hold.
// A no-break space ("&nbsp;", "&#160;") becomes a plain space, since GBK has none.
namespace CharacterReferences {

std::string Decode(std::string_view gbk);

} // namespace CharacterReferences
