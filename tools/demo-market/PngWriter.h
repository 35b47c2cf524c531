#pragma once

#include "BlockPicture.h"

#include <string>

// Encodes a block picture as a PNG file: 8-bit RGB, the image data in stored (uncompressed)
// deflate blocks, so the file decodes to exactly the block colours. A filler, when given, goes into
// a private ancillary chunk after the header, which decoders pass over.
class PngWriter
{
public:
    static std::string Write(const BlockPicture& picture, const std::string& filler = {});
    // The bytes the filler's chunk adds to the file besides the filler itself.
    static size_t FillerOverhead(size_t fillerBytes);
};
