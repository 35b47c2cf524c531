#pragma once

#include <cstddef>

// How far a list of a shop or of the seller's archive goes, whatever its pages say. A page gives
// at most ItemsPerPage items, and an item whose title or link is longer than PieceBytes is passed
// over, so a page costs time and memory in proportion to its size.
class ListBounds
{
public:
    static constexpr int ItemsPerPage = 200;
    static constexpr std::size_t PieceBytes = 2048;

    // Whether the piece of a page from begin up to end is short enough to be listed.
    static bool FitsPiece(long begin, long end);
};
