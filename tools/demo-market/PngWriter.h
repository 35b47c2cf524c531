#pragma once

#include "BlockPicture.h"

#include <string>

// Encodes a block picture as a PNG file: 8-bit RGB, the image data in stored (uncompressed)
// deflate blocks, so the file decodes to exactly the block colours.
class PngWriter
{
public:
    static std::string Write(const BlockPicture& picture);
};
