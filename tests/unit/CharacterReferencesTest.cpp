// The decoding of character references in titles taken from mark-up.

#include "extract/CharacterReferences.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct ReferenceCase
{
    const char* What;
    const char* Markup;  // UTF-8, turned into GBK as pages hold it
    const char* Decoded; // UTF-8
};

TEST(CharacterReferencesTest, DecodesEachReferenceOnceAndKeepsWhatNamesNothing)
{
    // Expected values show '?' where a reference names a character that is refused or that GBK
    // cannot hold. The wrap case is chosen so that a 32-bit overflow would show: 0x100000041 cut
    // to 32 bits is 0x41 and would decode to "A" instead of "?".
    const ReferenceCase cases[] = {
        {"named", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"decimal and hex", "&#9;&#20013;&#x6587;&#X41;&#x0061;", "\t中文Aa"},
        {"line breaks are left to the cleaning after", "a&#10;b&#13;c", "a\nb\rc"},
        {"nested reference decoded once", "&amp;amp; &amp;#9;", "&amp; &#9;"},
        {"text between references stays", "加厚&#9;青禾&#9;碎花", "加厚\t青禾\t碎花"},
        {"no semicolon", "a&amp b&#9 c&#x41", "a&amp b&#9 c&#x41"},
        {"unterminated at the end", "a&", "a&"},
        {"nothing after the number sign", "&#;&#x;&#", "&#;&#x;&#"},
        {"unknown or upper-case name", "&copy;&AMP;&ampx;", "&copy;&AMP;&ampx;"},
        {"bare ampersands", "A & B && C", "A & B && C"},
        {"zero names nothing", "a&#0;b", "a?b"},
        {"other control characters", "&#1;&#27;&#127;&#x85;", "????"},
        {"surrogates", "&#xD800;&#xDFFF;&#55357;", "???"},
        {"above the last code point", "&#x110000;&#1114112;", "??"},
        {"huge numbers neither overflow nor wrap", "&#99999999999999999999999999;&#x100000041;",
         "??"},
        {"many leading zeros", "&#0000000000000000000065;", "A"},
        {"last code point GBK lacks", "&#x10FFFF;", "?"},
        {"character GBK lacks", "&#x1F600;&#x20AC;", "?€"},
        {"no-break space, which GBK lacks, is a space", "a&nbsp;b&#160;c", "a b c"},
    };
    // Both sides go through Utf8ToGbk, so the comparison is made on GBK bytes and the table can
    // stay readable. The case's What is printed on failure, since the bytes alone would not tell
    // which row it was.
    for (const ReferenceCase& c : cases)
        EXPECT_EQ(CharacterReferences::Decode(CodePage::Utf8ToGbk(c.Markup)),
                  CodePage::Utf8ToGbk(c.Decoded))
            << c.What;
}

// A double-byte character's second byte is never read as the start of a reference: the walk goes
// by whole characters.
TEST(CharacterReferencesTest, WalksWholeGbkCharacters)
{
    const std::string text = CodePage::Utf8ToGbk("浅&amp;深");
    EXPECT_EQ(CharacterReferences::Decode(text), CodePage::Utf8ToGbk("浅&深"));
    // 0x81 opens a double-byte character, but '&' (0x26) lies below the lowest second byte, 0x40.
    // The lead byte therefore stands alone, and the reference after it is still decoded.
    const std::string torn = "\x81&amp;";
    EXPECT_EQ(CharacterReferences::Decode(torn), "\x81&");
}

} // namespace
