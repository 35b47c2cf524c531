#pragma once

#include "DemoListing.h"
#include "ListingAddresses.h"

#include <string>

// Writes the description document of a listing (UTF-8; the catalogue converts it to GBK) as the
// description server sends it: a script line "var desc='...';" whose string holds the
// description's markup, either as markup or escaped ("&lt;p&gt;"). Loaded in a browser, the first
// form gives the markup as the body's inner HTML, the second as the body's text; either way the
// reader drops the 10 characters "var desc='" in front and the closing "';" (with the line end).
class DescriptionWriter
{
public:
    explicit DescriptionWriter(const MarketSettings& market) : Addresses(market) {}

    std::string Document(const DemoListing& listing) const;
    // The description's own markup: the pictures in order, each followed by a line of the
    // detail text. Lower-case tags and double-quoted attributes, as a browser writes markup back.
    std::string Markup(const DemoListing& listing) const;

private:
    std::string PictureTag(const DemoListing& listing, const DemoPicture& picture) const;

    ListingAddresses Addresses;
};
