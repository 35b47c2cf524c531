/*
 * Turns the raw search parameter into display text and lower-case words, in the order decode,
 * choose the charset, cut, blank out controls, split, and then looks for those words in item
 * titles.
 */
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

// At most limit bytes of UTF-8 text, ending before a character that would not fit whole.
std::string CutUtf8(const std::string& text, size_t limit)
{
    // Past this test text[limit] exists. With limit 256 and a three-byte character at bytes 255 to
    // 257, text[256] is a continuation byte, so end steps back to 255 and the character is dropped
    // whole.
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
        // After the last word end is npos: substr then takes the rest, and the search from npos
        // finds nothing, which ends the loop.
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    return words;
}

} // namespace

SearchQuery SearchQuery::FromParam(const std::string& rawValue)
{
    const std::string bytes = PercentDecoded(rawValue);
    const std::string utf8 = CodePage::IsWellFormedUtf8(bytes) ? bytes : CodePage::GbkToUtf8(bytes);
    SearchQuery query;
    query.Typed = ControlsAsSpaces(CutUtf8(utf8, kMaxTextBytes));
    query.Words = SpaceSeparatedWords(AsciiLowerCase(query.Typed));
    return query;
}

bool SearchQuery::Matches(const std::string& title) const
{
    const std::string lowered = AsciiLowerCase(title);
    // all_of is true for no words, so an empty query matches; a word also matches inside a longer
    // one, "red" in "bored".
    return std::all_of(Words.begin(), Words.end(), [&lowered](const std::string& word) {
        return lowered.find(word) != std::string::npos;
    });
}
