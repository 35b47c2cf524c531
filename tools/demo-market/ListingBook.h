#pragma once

#include "DemoItemMaker.h"
#include "DemoListing.h"

#include <cstdint>
#include <vector>

// The listings of the demo catalogue. Simple items (ids 1 to kSimpleItemLimit, on the
// marketplace) all follow one pattern; the feature items each show the facts of an item page in
// other forms the extraction reads: marketplace items 1001 to 1005, mall items 2001 to 2003.
// Facts that no rule depends on (selling words, prices, picture names, detail text) are drawn
// from the seed; the attributes, categories and sale properties of feature items are fixed so
// that they map through the sample category templates.
class ListingBook
{
public:
    static constexpr int kSimpleItemLimit = 999;

    explicit ListingBook(uint64_t seed) : Items(seed) {}

    // 1 and the listing when id names an item on the mall's (mall) or the marketplace's item host.
    int Find(int id, bool mall, DemoListing& listing) const;
    // 1 and the listing when id names an item on either host.
    int FindAnywhere(int id, DemoListing& listing) const;

    DemoListing Simple(int id) const;
    static std::vector<int> FeatureIds(bool mall);

private:
    DemoItemMaker Items;
};
