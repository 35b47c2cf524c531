#pragma once

#include <string>

struct PublishSettings;

// What one row takes from the item; everything else in the row comes from the publishing
// settings or is fixed. All texts are GBK bytes.
struct ItemRowValues
{
    std::string Title;
    std::string CategoryId;
    std::string Location;    // "province city" without spaces, split by bytes
    std::string Price;       // as extracted; a price without "." gets ".000000"
    std::string Description; // the description markup as it stands; flattened and cleaned here
    std::string PictureName; // the stored main picture's name; empty when none is stored
    std::string PropertyIds;
    std::string SkuString;
    std::string InputPropertyIds;
    std::string InputPropertyValues;
    std::string PropertyAliases;
};

// Builds the 41 tab-separated fields of a data-package row, in the layout the listing tool
// imports: every field followed by TAB, the row ended by LF, quoted fields wrapped in one double
// quote on each side with nothing inside escaped.
namespace PackageRowBuilder {

inline constexpr int FieldCount = 41;

// Where the fields that tell an item apart stand in a row, counted from 0.
namespace Column {
inline constexpr int Title = 0;
inline constexpr int Category = 1;
inline constexpr int Province = 4;
inline constexpr int City = 5;
inline constexpr int Price = 7;
inline constexpr int Quantity = 9;
inline constexpr int ValidDays = 10;
inline constexpr int FreightPayer = 11;
inline constexpr int Invoice = 17;
inline constexpr int Warranty = 18;
inline constexpr int Description = 24;
inline constexpr int Properties = 26;
inline constexpr int Picture = 35;
inline constexpr int SkuCombinations = 36;
inline constexpr int InputPropertyIds = 37;
inline constexpr int InputPropertyValues = 38;
inline constexpr int PropertyAliases = 40;
} // namespace Column

// The fields are cleaned with CleanPageFields first; the prices are written as they are given
// (MarkedUp has made them the seller's).
std::string BuildRow(const ItemRowValues& pageValues, const PublishSettings& settings);

// The item's price and every stock-keeping record's price after the seller's markup, as the row
// carries them.
ItemRowValues MarkedUp(ItemRowValues item, const PublishSettings& settings);

// Page text cannot break the row: in every field taken from a page, CR and LF are removed and a
// TAB becomes a space; in a field written between quotes, a double quote becomes a single quote
// (the description gets its quotes replaced by CleanDescription, after its empty alt attributes
// are gone).
ItemRowValues CleanPageFields(ItemRowValues item);

// Whether a live item of this category goes into the package: the two category ids
// "111404" and "111405" never do; any other id, an empty one included, does.
bool AcceptsCategory(const std::string& categoryId);

// Removes empty alt attributes and the escaped blanks between tags, and turns every double
// quote into a single quote, so that the description cannot end its quoted field early.
void CleanDescription(std::string& description);

std::string ProvinceField(const PublishSettings& settings, const std::string& location);
std::string CityField(const PublishSettings& settings, const std::string& location);
std::string PriceField(const std::string& price);
std::string DescriptionField(const std::string& description);
std::string PictureField(const std::string& pictureName);

} // namespace PackageRowBuilder
