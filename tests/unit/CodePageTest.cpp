#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct GbkCase
{
    const char* name;
    std::string gbk;
    std::u16string text; // what the GBK bytes read as
};

// Every GBK reading is checked through all three outputs, so the UTF-8 and UTF-16LE forms cannot
// drift from the UTF-16 one.
const std::vector<GbkCase> kGbkCases = {
    {"Empty", "", u""},
    {"Ascii", "item.htm?id=42", u"item.htm?id=42"},
    {"Chinese", "\xB1\xA6\xB1\xB4", u"宝贝"},
    {"EuroSingleByte", "\x80", u"€"},
    {"MiddleDot", "\xA1\xA4", u"\u00B7"},
    {"LeadThenAscii", std::string("\x81\x30", 2), u"?0"},
    {"LeadAtEnd", "a\xB1", u"a?"},
    {"LeadBeforeLead", "\xB1\xFF\xB1\xA6", u"??宝"},
    {"ByteFF",
     "\xFF"
     "a",
     u"?a"},
    {"UserDefinedPairIsOneCharacter", "\xAA\xA1z", u"?z"},
    {"LeadThenDelete", "\xB1\x7F", u"?\x7F"},
    {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

class GbkReading : public testing::TestWithParam<GbkCase>
{
};

TEST_P(GbkReading, ToUtf16Utf8AndRowBytes)
{
    const GbkCase& c = GetParam();
    EXPECT_EQ(CodePage::GbkToUtf16(c.gbk), c.text);

    std::string utf8;
    for (char16_t unit : c.text) {
        // The cases hold BMP characters only; encode them by hand to stay independent of iconv.
        if (unit < 0x80) {
            utf8 += static_cast<char>(unit);
        } else if (unit < 0x800) {
            utf8 += static_cast<char>(0xC0 | (unit >> 6));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (unit >> 12));
            utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    EXPECT_EQ(CodePage::GbkToUtf8(c.gbk), utf8);

    std::string rowBytes;
    for (char16_t unit : c.text) {
        rowBytes += static_cast<char>(unit & 0xFF);
        rowBytes += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(CodePage::GbkToUtf16LeBytes(c.gbk), rowBytes);
}

INSTANTIATE_TEST_SUITE_P(CodePage, GbkReading, testing::ValuesIn(kGbkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageUtf16ToGbk, WritesWhatGbkHoldsAndQuestionMarksTheRest)
{
    const struct
    {
        std::u16string text;
        std::string gbk;
    } cases[] = {
        {u"宝贝 abc", "\xB1\xA6\xB1\xB4 abc"},
        {u"€", "\x80"},
        {u"\u0E01x", "?x"},       // Thai: not in GBK
        {u"a\U0001F600b", "a?b"}, // one character outside the BMP, one '?'
        {std::u16string(u"a\xD83D"
                        u"b",
                        3),
         "a?b"},                                    // lone high surrogate before ASCII
        {std::u16string(u"a\xDE00", 2), "a?"},      // lone low surrogate at the end
        {std::u16string(u"\xD83D", 1), "?"},        // high surrogate at the end
        {std::u16string(u"\xDE00\xD83D", 2), "??"}, // reversed pair: two lone surrogates
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::Utf16ToGbk(c.text), c.gbk);
}

TEST(CodePageUtf8ToGbk, ReplacesUnmappableCharactersAndBrokenBytes)
{
    const struct
    {
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"宝贝", "\xB1\xA6\xB1\xB4"},
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},         // well-formed but not in GBK: one '?'
        {"a\xC3", "a?"}, // truncated at the end
        {"\xE5\xAE"
         "b",
         "??b"},                      // truncated before ASCII
        {"\xC0\xAF", "??"},           // overlong
        {"\xED\xA0\x80", "???"},      // encoded surrogate
        {"\xF4\x90\x80\x80", "????"}, // above U+10FFFF
        {"\x80\xBF", "??"},           // stray continuation bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::Utf8ToGbk(c.utf8), c.gbk);
}

// A query or a page may come in either code page; GBK must not pass for UTF-8.
TEST(CodePageUtf8Check, TakesOnlyWellFormedUtf8)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xe5\xae\x9d\xe8\xb4\x9d", true}, // 宝贝 in UTF-8
        {"\xf0\x9f\x98\x80", true},         // a character beyond the first plane
        {"\xb1\xa6\xb1\xb4", false},        // 宝贝 in GBK
        {"\xc0\xaf", false},                // overlong "/"
        {"\xed\xa0\x80", false},            // a surrogate
        {"\xf4\x90\x80\x80", false},        // above U+10FFFF
        {"\xe5\xae", false},                // cut short
        {"ok\x80", false},                  // a lone continuation byte
    };
    for (const auto& [bytes, wellFormed] : cases)
        EXPECT_EQ(CodePage::IsWellFormedUtf8(bytes), wellFormed) << bytes;
}

TEST(CodePageRoundTrip, EveryMappedGbkPairReadsBackToItsBytes)
{
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = CodePage::GbkToUtf16(pair);
            ASSERT_EQ(text.size(), 1u) << std::hex << lead << trail;
            if (text != u"?") {
                ASSERT_EQ(CodePage::Utf16ToGbk(text), pair) << std::hex << lead << trail;
            }
        }
    }
}

// A page-sized text with bad bytes scattered through it: every run between the faults must come
// through whole, whatever the fault density.
TEST(CodePageRoundTrip, LongTextWithManyFaultsKeepsEveryGoodCharacter)
{
    std::string page;
    std::u16string expected;
    std::string repaired; // the page with each bad byte read as '?'
    for (int i = 0; i < 40000; ++i) {
        page += "\xB1\xA6<a>";
        expected += u"宝<a>";
        repaired += "\xB1\xA6<a>";
        if (i % 7 == 0) {
            page += "\xFF";
            expected += u"?";
            repaired += "?";
        }
    }
    EXPECT_EQ(CodePage::GbkToUtf16(page), expected);
    EXPECT_EQ(CodePage::Utf16ToGbk(expected), repaired);
    EXPECT_EQ(CodePage::Utf8ToGbk(CodePage::GbkToUtf8(page)), repaired);
}

TEST(CodePageThreads, ConcurrentConversionsDoNotDisturbEachOther)
{
    const std::string gbk = "\xB1\xA6\xB1\xB4\x81\x30\xAA\xA1";
    const std::u16string expected = u"宝贝?0?";
    const std::string expectedGbk = "\xB1\xA6\xB1\xB4?0?";
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (CodePage::GbkToUtf16(gbk) != expected ||
                    CodePage::Utf16ToGbk(expected) != expectedGbk)
                    ++mismatches[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
