#pragma once

#include "MarketPage.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The pictures of the picture servers: any address whose file name ends in ".jpg", ".jpeg" or
// ".png" (in either case, thumbnail names included) is a small picture of coloured blocks, a real
// JPEG or PNG file. Size and colours depend only on the seed and the address. With a file size
// asked for, each picture is made up to about that many bytes with filler a decoder passes over
// (comment segments of a JPEG, a private chunk of a PNG), as large as a real item picture on the
// wire while it still decodes to the same blocks.
class PictureMaker
{
public:
    // fileBytes 0: the pictures as small as their blocks make them.
    PictureMaker(uint64_t seed, size_t fileBytes) : Seed(seed), FileBytes(fileBytes) {}

    // 1 and the picture when the path names one, 0 otherwise.
    int Find(const std::string& host, const std::string& path, MarketPage& page) const;

private:
    uint64_t Seed;
    size_t FileBytes;
};
