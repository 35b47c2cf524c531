#pragma once

#include "DemoListing.h"
#include "platform/MarketSettings.h"

#include <string>
#include <utility>

// Where the pages and pictures of a listing live, on the hosts of the market settings. Page
// addresses are written without scheme ("//host/path"), as item pages write them.
class ListingAddresses
{
public:
    static constexpr char kItemPath[] = "/item.htm";
    static constexpr char kZoomPath[] = "/zoom.htm";
    static constexpr char kDescriptionFile[] = "/desc.htm";

    explicit ListingAddresses(MarketSettings market) : Market(std::move(market)) {}

    // The marketplace's or the mall's item host.
    const std::string& ItemHost(const DemoListing& listing) const;
    std::string ItemAddress(const DemoListing& listing) const;
    std::string ZoomAddress(const DemoListing& listing) const;
    // "//<description host>/i<server>/<id>/desc.htm"
    std::string DescriptionAddress(const DemoListing& listing) const;
    // Main pictures: "//<picture host>/bao/uploaded/i<server>/<path>".
    std::string MainPictureAddress(const DemoPicture& picture) const;
    // Description pictures: "http://<picture host>/imgextra/i<server>/<path>"; withScheme false
    // leaves the scheme out.
    std::string DescriptionPictureAddress(const DemoPicture& picture, bool withScheme) const;
    // The demo shop, where a listing's shop links lead.
    std::string ShopAddress(const DemoListing& listing) const;

private:
    MarketSettings Market;
};
