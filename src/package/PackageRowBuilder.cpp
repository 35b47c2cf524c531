/*
 * Turns an item's page values and the publishing settings into one row of package text. BuildRow()
 * cleans the page values, then appends the fields in column order through FieldList, taking each
 * from the item, the settings or a constant. It does not apply the markup: a caller that wants the
 * seller's prices passes the item through MarkedUp() first, and just once, since a second pass
 * would apply the percentage again.
 */
#include "PackageRowBuilder.h"

#include "MainPictureFile.h"
#include "PriceMarkup.h"
#include "extract/MarkerSearch.h"
#include "extract/PublishSettings.h"

#include <string_view>

namespace {

// A location is "province city" in GBK: the province takes the first two characters.
constexpr std::size_t ProvinceBytes = 4;
constexpr std::size_t ShortLocationBytes = 6;

// Collects a row's fields. The last field gets its TAB as well, so a row ends in TAB and LF, which
// WholeRowFields() in PackageRowEdit.cpp relies on.
class FieldList
{
public:
    void Plain(std::string_view value) { m_row.append(value).append(1, '\t'); }
    void Quoted(std::string_view value) { m_row.append(1, '"').append(value).append("\"\t"); }
    std::string End() { return m_row.append(1, '\n'); }

private:
    std::string m_row;
};

// A line break would start a new row, a TAB a new field.
void KeepOnOneLine(std::string& field)
{
    MarkerSearch::RemoveAll(field, "\r");
    MarkerSearch::RemoveAll(field, "\n");
    MarkerSearch::ReplaceAll(field, "\t", " ");
}

std::string SettingOr(const PublishSettings& settings, PublishSettings::Field field,
                      const std::string& fallback)
{
    return settings[field].empty() ? fallback : settings[field];
}

const char* OneWhenOn(const PublishSettings& settings, PublishSettings::Field flag)
{
    return settings.IsOn(flag) ? "1" : "0";
}

} // namespace

std::string PackageRowBuilder::BuildRow(const ItemRowValues& pageValues,
                                        const PublishSettings& settings)
{
    const ItemRowValues item = CleanPageFields(pageValues);
    using F = PublishSettings::Field;
    // The calls below stand in the order of the Column constants, by which the row editor finds
    // fields: counted from 0, the title is call 0 and the picture call 35. A field added or moved
    // here has to be followed there and in FieldCount.
    FieldList row;
    row.Plain(item.Title);
    row.Plain(item.CategoryId);
    row.Quoted("");
    row.Plain("0");
    row.Quoted(ProvinceField(settings, item.Location));
    row.Quoted(CityField(settings, item.Location));
    row.Quoted("b");
    row.Plain(PriceField(item.Price));
    row.Plain("0.000000");
    row.Plain(SettingOr(settings, F::TotalQuantity, "1000"));
    // Only "0" gives 7 days; an empty setting or any other value gives 14.
    row.Plain(settings[F::ValidityChoice] == "0" ? "7" : "14");
    row.Plain(settings[F::FreightPayer] == "0" ? "1" : "2");
    row.Plain(settings[F::MailFee]);
    row.Plain(settings[F::EmsFee]);
    row.Plain(settings[F::ExpressFee]);
    row.Plain("");
    row.Plain("");
    row.Plain(OneWhenOn(settings, F::InvoiceOn));
    row.Plain(OneWhenOn(settings, F::WarrantyOn));
    row.Plain("1");
    row.Plain("0");
    row.Plain("0");
    row.Quoted("1980-01-01 00:00:00");
    row.Plain("");
    row.Quoted(DescriptionField(item.Description));
    row.Plain("");
    row.Quoted(item.PropertyIds);
    row.Plain("");
    row.Plain("");
    row.Plain("0");
    row.Plain("0");
    row.Quoted("");
    row.Plain("0");
    row.Plain("");
    row.Plain("0");
    row.Quoted(PictureField(item.PictureName));
    row.Quoted(item.SkuString);
    row.Quoted(item.InputPropertyIds);
    row.Quoted(item.InputPropertyValues);
    row.Quoted("");
    row.Quoted(item.PropertyAliases);
    return row.End();
}

ItemRowValues PackageRowBuilder::MarkedUp(ItemRowValues item, const PublishSettings& settings)
{
    const PriceMarkup markup(settings[PublishSettings::PricePercent]);
    item.Price = markup.Price(item.Price);
    item.SkuString = markup.SkuString(item.SkuString);
    return item;
}

ItemRowValues PackageRowBuilder::CleanPageFields(ItemRowValues item)
{
    // Double quotes stay in these four: the first three are written without quotes around them,
    // and the description still needs its own for the alt="" search in CleanDescription().
    for (std::string* field : {&item.Title, &item.CategoryId, &item.Price, &item.Description})
        KeepOnOneLine(*field);
    for (std::string* field :
         {&item.Location, &item.PictureName, &item.PropertyIds, &item.SkuString,
          &item.InputPropertyIds, &item.InputPropertyValues, &item.PropertyAliases}) {
        KeepOnOneLine(*field);
        MarkerSearch::ReplaceAll(*field, "\"", "'");
    }
    return item;
}

bool PackageRowBuilder::AcceptsCategory(const std::string& categoryId)
{
    return categoryId != "111404" && categoryId != "111405";
}

void PackageRowBuilder::CleanDescription(std::string& description)
{
    // Must come before the last step, which would turn the attribute into alt='' and hide it from
    // this search.
    MarkerSearch::RemoveAll(description, "alt=\"\"");
    MarkerSearch::ReplaceAll(description, ">\\ \\ <", "><");
    MarkerSearch::ReplaceAll(description, ">\\ <", "><");
    MarkerSearch::ReplaceAll(description, ">\\<", "><");
    MarkerSearch::ReplaceAll(description, "\"", "'");
}

std::string PackageRowBuilder::ProvinceField(const PublishSettings& settings,
                                             const std::string& location)
{
    return SettingOr(settings, PublishSettings::Province, location.substr(0, ProvinceBytes));
}

std::string PackageRowBuilder::CityField(const PublishSettings& settings,
                                         const std::string& location)
{
    // With two bytes to a character, a location of 8 bytes gives bytes 4 to 7 as the city. One of
    // 6 bytes or fewer is taken as a single name, so its first 4 bytes serve as province and city
    // alike.
    const std::string fromLocation = location.size() > ShortLocationBytes
                                         ? location.substr(ProvinceBytes)
                                         : location.substr(0, ProvinceBytes);
    return SettingOr(settings, PublishSettings::City, fromLocation);
}

std::string PackageRowBuilder::PriceField(const std::string& price)
{
    return price.find('.') == std::string::npos ? price + ".000000" : price;
}

std::string PackageRowBuilder::DescriptionField(const std::string& description)
{
    std::string flat = description;
    // Breaks go first, so that a pattern of CleanDescription() that was split over two lines is
    // whole when it is searched for.
    MarkerSearch::RemoveAll(flat, "\n");
    MarkerSearch::RemoveAll(flat, "\r");
    CleanDescription(flat);
    return flat;
}

std::string PackageRowBuilder::PictureField(const std::string& pictureName)
{
    return MainPictureFile::Stem(pictureName) + ":0:0:;";
}
