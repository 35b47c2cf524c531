#pragma once

#include <string>

struct ItemRecord;
struct MarketSettings;

// The rules the item download applies to a loaded item page and its description document: the
// address a page is fetched from, the title taken from the main picture, the description's
// address, the reading of the description document and where the main picture is looked for.
namespace ItemPageReader {

// Where the main picture of an item page is found.
enum class PictureSource
{
    Booth,       // the "J_ImgBooth" picture of the page
    ZoomPage,    // the picture named by the page's zoom link
    Description, // the first ".jpg" picture of the description
};

// The address with "http:" in front when it begins with no scheme (list pages give "//host/…").
std::string WithScheme(const std::string& address);

// The item's title: the alt text of the main picture ("J_ImgBooth" from byte 200, else the
// "zoomInLink"), or the page's own title when there is no such picture or alt text.
// Character references in either are decoded.
std::string TitleFromPicture(const ItemRecord& record, const MarketSettings& market);

// The address of the item's description document: from "//" + the description host up to
// the next double quote, cut at a single quote, with a scheme. Empty when the page names none.
std::string DescriptionAddress(const std::string& pageText, const MarketSettings& market);

// Reads a loaded description document. The document is a script assignment of the
// description text; it is complete when a single quote follows its first 11 bytes. Markup
// that arrives escaped ("&lt;" more than 3 times, the first within 500 bytes) is taken from
// the plain text (without its first 10 and last 2 bytes), otherwise from the markup (without
// its first 10 and last 3 bytes). Returns 1 with description filled, 0 when not complete.
int ReadDescription(const std::string& bodyHtml, const std::string& bodyText,
                    std::string& description);

PictureSource MainPictureSource(const std::string& pageText);

// The zoom page's address: the link in the tag that carries "zoomInLink", with a scheme.
// Empty when the tag has no link.
std::string ZoomPageAddress(const std::string& pageText);

} // namespace ItemPageReader
