#pragma once

#include <cstddef>
#include <string_view>

// Finds a marker of two bytes or more by the two of its bytes that are least common on item pages
// and in templates: the text is read for the rarer one, and a position where it stands is compared
// with the whole marker only when the other one stands where the marker has it too. A "<" or a
// quote, met every few bytes of a page, is never what the scan stops at when the marker holds a
// rarer byte.
class RareByteScan
{
public:
    explicit RareByteScan(std::string_view marker);

    // The first match starting in [from, text.size()), or -1; from is not beyond the text.
    long FirstFrom(std::string_view text, std::size_t from) const;

private:
    std::string_view m_marker;
    std::size_t m_first{0};  // the rarer byte's offset in the marker
    std::size_t m_second{1}; // the other one's
};
