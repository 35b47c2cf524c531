#pragma once

#include <functional>
#include <string>

struct ItemRecord;
struct MarketSettings;
struct PublishSettings;

// The simple fields of an item page: title, price, category, location and main picture. Works on
// the GBK bytes of ItemRecord::PageText; a missing marker gives an empty value or leaves the field
// as it was, never an error.
namespace ItemBasicsParser {

// The title without the naming rule: TitleOverride when set, else the page's title element
// without the mall's and the marketplace's title suffixes.
std::string GetRawTitle(const ItemRecord& record, const MarketSettings& market);
// The raw title with the seller's naming rule applied once (TitleOverride is not changed).
std::string GetTitle(const ItemRecord& record, const PublishSettings& settings,
                     const MarketSettings& market);
// Prefix and suffix when NameMode is "T", else find-and-replace.
void ApplyNamingRule(const PublishSettings& settings, const std::string& titleIn,
                     std::string& titleOut);

// Live item page: fills CategoryId and Price from PageText (a page without a category marker
// leaves CategoryId as it was). Returns how many of the two the page provided.
int ExtractPriceAndCategory(ItemRecord& record);
// Archived item page: fills CategoryId, then runs pictureStep (may be empty), then Price and
// Location (left as it was when the page has no location). Returns how many of the three
// the page provided.
int ExtractArchivedFields(ItemRecord& record,
                          const std::function<void(ItemRecord&)>& pictureStep = {});

// Price when set, else the first text run holding a "." after the page's price marker.
std::string GetPrice(const ItemRecord& record);

// The main picture's address. Returns 1 when found; url is left unchanged otherwise.
int GetMainPictureUrl(const std::string& pageText, std::string& url);
// The main picture's address and its file name (from the last slash before the first ".jpg").
// Returns 1 when the address was found.
int GetMainPictureName(const std::string& pageText, std::string& url, std::string& name);

} // namespace ItemBasicsParser
