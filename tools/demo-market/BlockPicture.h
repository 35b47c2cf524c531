#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small picture made of flat 8 x 8 blocks, the shape both picture writers of the simulator
// encode: a JPEG of flat blocks needs no transform beyond the block's mean colour.
struct BlockPicture
{
    static constexpr int kBlockSize = 8;

    int Columns = 1; // blocks across
    int Rows = 1;    // blocks down
    // 0xRRGGBB of each block, row by row (Columns x Rows entries).
    std::vector<uint32_t> Colours;

    int Width() const { return Columns * kBlockSize; }
    int Height() const { return Rows * kBlockSize; }
    uint32_t ColourAt(int x, int y) const
    {
        return Colours[static_cast<size_t>(y / kBlockSize * Columns + x / kBlockSize)];
    }
};
