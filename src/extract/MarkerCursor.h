#pragma once

#include <string_view>

// A marker searched again and again in one text, mostly from at or after where the search before
// started, as a scan that walks a page from front to back does. The answer of the search before
// serves every later start up to it (a miss serves every later start), so such a scan reads the
// text once however many times it asks: a page cannot make it read its rest again for each item.
class MarkerCursor
{
public:
    MarkerCursor(std::string_view text, std::string_view marker);

    // The same result as MarkerSearch::Find(text, marker, from).
    long Find(long from);

private:
    std::string_view m_text;
    std::string_view m_marker;
    long m_from{-1}; // where the search before started; -1: none yet
    long m_found{-1};
};
