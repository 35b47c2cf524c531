#pragma once

#include <string>
#include <vector>

// Where an archive list row puts the item's small picture, relative to its "=desc" link.
enum class ArchivePicture
{
    BeforeDescription,
    AfterDescription,
    Missing,
};

// How an archived item page writes its price.
enum class ArchivePrice
{
    StrongPrice, // <strong id=J_StrPrice>12.00</strong>
    Emphasis,    // the page's first <em>12.00</em>
};

// One item of a seller's archive, as its list row and its archived item page show it (UTF-8).
struct ArchivedItem
{
    std::string Id; // the archive id, "30001"
    std::string Title;
    bool QuotedTitle = true; // false: the list writes title=… without quotes (no spaces in it)
    ArchivePicture Picture = ArchivePicture::BeforeDescription;
    std::string PictureServer; // "1" … "12"
    std::string PicturePath;   // after "/bao/uploaded/i": "<server>/<file>" without ".jpg"
    std::string CategoryId;    // empty: the page names no category
    std::string Price;
    ArchivePrice PriceStyle = ArchivePrice::StrongPrice;
    std::string Location; // empty: the page has no location label
    std::vector<std::string> Notes;
};

// A demo seller who can log in to the demo marketplace, and the size of their archive.
struct DemoSeller
{
    std::string Login; // the account name typed into the login form, and the login cookie's value
    std::string Nick;  // shown on the archive pages
    int ArchiveSize = 0;
};
