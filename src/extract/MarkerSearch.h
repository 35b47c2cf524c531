#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plain byte search every extraction rule is written in. Positions are byte offsets; a miss
// is -1. Every operation stays inside the text it is given: a start before 0 counts as 0, a start
// past the end finds nothing, and a cut never reaches outside the text.
namespace MarkerSearch {

// A marker's size as a position counts it: how far a rule skips to pass the marker.
constexpr long Length(std::string_view text)
{
    return static_cast<long>(text.size());
}

// Position of marker in text at or after from, -1 when absent.
long Find(std::string_view text, std::string_view marker, long from = 0);
// The same as Find, read for the marker's first byte instead of its least common one: for a text
// where that byte is rare though it is common on pages, as the quote that opens a template entry.
long FindByFirstByte(std::string_view text, std::string_view marker, long from = 0);
// First spelling, and only when it is absent the second, both from the same start.
long FindEither(std::string_view text, std::string_view first, std::string_view second,
                long from = 0);
// Position of the last marker lying wholly before end, -1 when absent.
long FindLastBefore(std::string_view text, std::string_view marker, long end);
bool Contains(std::string_view text, std::string_view marker);
// Find(text, marker) for every marker, text read once for those of two or three bytes and once
// for the longer ones: a page is searched for all the names of a category template at once.
std::vector<long> FindEach(std::string_view text, const std::vector<std::string>& markers);

// The text from begin up to, not including, end; empty when end is not after begin.
std::string Cut(std::string_view text, long begin, long end);
// The text from begin to the end of text.
std::string CutToEnd(std::string_view text, long begin);

// Replaces every occurrence of what, left to right and without overlaps.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);
void RemoveAll(std::string& text, std::string_view what);

} // namespace MarkerSearch
