#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The made-up facts of one catalogue item, in UTF-8 (pages convert them to GBK when built).
struct DemoItem
{
    int Id = 0;
    std::string Style; // the selling word the title starts with ("2024新款")
    std::string Title;
    std::string Brand;
    std::string Price; // "128.00"
    std::string CategoryId;
    std::string Location;
    std::string PictureName; // "TB1d7x3k2.jpg"
    std::vector<std::string> Colours;
    std::vector<std::string> Notes; // lines of the item's detail text
    // File names without extension for the pictures of the item's description ("TB2…").
    std::vector<std::string> PictureStems;
};

// Makes items from the seed. Each item depends only on the seed and its id, so adding items to
// the catalogue never changes the ones already there.
class DemoItemMaker
{
public:
    static constexpr size_t kPictureStems = 6;

    explicit DemoItemMaker(uint64_t seed) : Seed(seed) {}

    DemoItem Make(int id) const;

private:
    // A number in [0, range) drawn for the item's id and one of its facts.
    size_t Draw(int id, unsigned fact, size_t range) const;

    uint64_t Seed;
};
