#pragma once

#include "DemoListing.h"
#include "ListingAddresses.h"
#include "platform/MarketSettings.h"

#include <string>

// Writes the item page of a listing (UTF-8; the catalogue converts it to GBK) in the forms the
// listing asks for.
//
// A marketplace page holds the description placeholder "描述加载中" in its text, as a worker that
// fetches the page sees it; everything the extraction reads stands before it. A mall page holds
// the placeholder only once its own script has run: the text is written into the page by the
// script, spelled in escapes, so a reader of the bytes never finds it. Mall pages are written in
// the form a browser hands back as body markup (lower-case tags, double-quoted attributes).
class ItemPageWriter
{
public:
    // The placeholder as the mall page's script spells it.
    static constexpr char kEscapedDescriptionMarker[] = "\\u63cf\\u8ff0\\u52a0\\u8f7d\\u4e2d";

    // pageBytes: the size item pages are padded to, GBK bytes; 0 leaves them as written.
    explicit ItemPageWriter(const MarketSettings& market, size_t pageBytes = 0)
        : Market(market), Addresses(market), PageBytes(pageBytes)
    {
    }

    std::string ItemPage(const DemoListing& listing) const;
    // The picture zoom page: a link "denali:zoomInLink" whose "?pic=" names the full-size picture
    // on its picture server.
    std::string ZoomPage(const DemoListing& listing) const;

private:
    std::string Head(const DemoListing& listing) const;
    std::string ConfigScript(const DemoListing& listing) const;
    std::string SiteHeader(const DemoListing& listing) const;
    std::string CategoryMarker(const DemoListing& listing) const;
    std::string Booth(const DemoListing& listing) const;
    std::string PriceBlock(const DemoListing& listing) const;
    std::string SaleGroups(const DemoListing& listing) const;
    std::string Attributes(const DemoListing& listing) const;
    std::string DescriptionPlaceholder(const DemoListing& listing) const;
    std::string PlainItems(const DemoListing& listing) const;
    std::string Padding(const std::string& pageWithoutIt) const;

    MarketSettings Market;
    ListingAddresses Addresses;
    size_t PageBytes;
};
