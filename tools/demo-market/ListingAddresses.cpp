/*
 * Joins a host from the market settings with a fixed path and the listing's or picture's own
 * fields, which go in as they stand, without escaping.
 */
#include "ListingAddresses.h"

// The reference points into this object's own copy of the settings, so it must not outlive the
// object.
const std::string& ListingAddresses::ItemHost(const DemoListing& listing) const
{
    return listing.Mall ? Market.MallItemHost : Market.ItemHost;
}

std::string ListingAddresses::ItemAddress(const DemoListing& listing) const
{
    return "//" + ItemHost(listing) + kItemPath + "?id=" + std::to_string(listing.Id);
}

std::string ListingAddresses::ZoomAddress(const DemoListing& listing) const
{
    return "//" + ItemHost(listing) + kZoomPath + "?id=" + std::to_string(listing.Id);
}

std::string ListingAddresses::DescriptionAddress(const DemoListing& listing) const
{
    return "//" + Market.DescriptionHost + "/i" + listing.DescriptionServer + "/" +
           std::to_string(listing.Id) + kDescriptionFile;
}

std::string ListingAddresses::MainPictureAddress(const DemoPicture& picture) const
{
    // The server both picks the host and names the folder: "7" gives "/bao/uploaded/i7/".
    return "//" + Market.PictureHost(picture.Server) + "/bao/uploaded/i" + picture.Server + "/" +
           picture.Path;
}

std::string ListingAddresses::DescriptionPictureAddress(const DemoPicture& picture,
                                                        bool withScheme) const
{
    // Without the std::string, two plain character pointers would be added, which does not
    // compile.
    return std::string(withScheme ? "http:" : "") + "//" + Market.PictureHost(picture.Server) +
           "/imgextra/i" + picture.Server + "/" + picture.Path;
}

// Keyed by seller, not listing: ids 1 and 8 both get seller 880001 and share one address.
std::string ListingAddresses::ShopAddress(const DemoListing& listing) const
{
    return "//" + Market.ShopSearchHost + "/?seller=" + listing.SellerId;
}
