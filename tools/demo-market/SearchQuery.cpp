#include "SearchQuery.h"

#include "PercentCoding.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 character at text[at], or 0: overlong forms, surrogates and
// code points above U+10FFFF are not UTF-8, so GBK text is hardly ever taken for it.
size_t Utf8CharacterLength(const std::string& text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || at + length > text.size())
        return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i])))
            return 0;
    }
    return length;
}

bool IsWellFormedUtf8(const std::string& bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = Utf8CharacterLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// At most limit bytes of UTF-8 text, ending before a character that would not fit whole.
std::string CutUtf8(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end])))
        --end;
    return text.substr(0, end);
}

std::string ControlsAsSpaces(std::string text)
{
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
    return text;
}

std::string AsciiLowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return byte < 0x80 ? static_cast<char>(std::tolower(byte)) : c;
    });
    return text;
}

std::vector<std::string> SpaceSeparatedWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = text.find_first_not_of(' ');
    while (start != std::string::npos) {
        const size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace

SearchQuery SearchQuery::FromParam(const std::string& rawValue)
{
    const std::string bytes = PercentDecoded(rawValue);
    const std::string utf8 = IsWellFormedUtf8(bytes) ? bytes : CodePage::GbkToUtf8(bytes);
    SearchQuery query;
    query.Typed = ControlsAsSpaces(CutUtf8(utf8, kMaxTextBytes));
    query.Words = SpaceSeparatedWords(AsciiLowerCase(query.Typed));
    return query;
}

bool SearchQuery::Matches(const std::string& title) const
{
    const std::string lowered = AsciiLowerCase(title);
    return std::all_of(Words.begin(), Words.end(), [&lowered](const std::string& word) {
        return lowered.find(word) != std::string::npos;
    });
}
