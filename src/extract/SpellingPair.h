#pragma once

#include "MarkerCursor.h"

#include <string_view>

// A marker with two spellings searched many times in one text, the first spelling tried first
// (MarkerSearch::FindEither), mostly from starts that grow as a scan walks the page. Each spelling
// keeps its last answer, so a spelling absent from the rest of the text is read to the end once,
// not at every search, and nothing is read before the first search asks for it.
class SpellingPair
{
public:
    SpellingPair(std::string_view text, std::string_view first, std::string_view second);

    // The same result as MarkerSearch::FindEither(text, first, second, from).
    long Find(long from);

private:
    MarkerCursor m_first;
    MarkerCursor m_second;
};
