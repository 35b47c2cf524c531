#pragma once

#include <string_view>

// A marker with two spellings searched many times in one text, the first spelling tried first
// (MarkerSearch::FindEither). Where a spelling is absent from the rest of the text, a search for
// it would read to the end every time; knowing its last position once avoids that.
class SpellingPair
{
public:
    SpellingPair(std::string_view text, std::string_view first, std::string_view second);

    // The same result as MarkerSearch::FindEither(text, first, second, from).
    long Find(long from) const;

private:
    std::string_view m_text;
    std::string_view m_first;
    std::string_view m_second;
    long m_lastFirst;
    long m_lastSecond;
};
