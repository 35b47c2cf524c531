#pragma once

#include "MarketPage.h"

#include <cstdint>
#include <string>

// The pictures of the picture servers: any address whose file name ends in ".jpg", ".jpeg" or
// ".png" (in either case, thumbnail names included) is a small picture of coloured blocks, a real
// JPEG or PNG file. Size and colours depend only on the seed and the address.
class PictureMaker
{
public:
    explicit PictureMaker(uint64_t seed) : Seed(seed) {}

    // 1 and the picture when the path names one, 0 otherwise.
    int Find(const std::string& host, const std::string& path, MarketPage& page) const;

private:
    uint64_t Seed;
};
