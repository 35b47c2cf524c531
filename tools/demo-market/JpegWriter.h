#pragma once

#include "BlockPicture.h"

#include <string>

// Encodes a block picture as a baseline JPEG file (JFIF, YCbCr without subsampling). Every block
// is flat, so each is written as its DC coefficient and an end of block; the picture decodes to
// the block colours up to the rounding of the colour conversion.
class JpegWriter
{
public:
    static std::string Write(const BlockPicture& picture);
};
