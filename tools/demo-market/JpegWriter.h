#pragma once

#include "BlockPicture.h"

#include <string>

// Encodes a block picture as a baseline JPEG file (JFIF, YCbCr without subsampling). Every block
// is flat, so each is written as its DC coefficient and an end of block; the picture decodes to
// the block colours up to the rounding of the colour conversion. A filler, when given, goes into
// comment segments after the JFIF header, which decoders pass over.
class JpegWriter
{
public:
    static std::string Write(const BlockPicture& picture, const std::string& filler = {});
    // The bytes the comment segments add to the file besides the filler itself.
    static size_t FillerOverhead(size_t fillerBytes);
};
