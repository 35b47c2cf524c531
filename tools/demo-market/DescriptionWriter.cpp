/*
 * Writes an item's description as a script line that assigns markup to desc. Document has Markup
 * build the title, pictures and notes, and escapes the whole text last when the listing asks for
 * it, so tags and addresses are covered alike.
 */
#include "DescriptionWriter.h"

#include <algorithm>

namespace {

std::string Escaped(const std::string& markup)
{
    std::string escaped;
    // One pass over the input, so the "&" of an added entity is not escaped again: "<p>" becomes
    // "&lt;p&gt;".
    for (const char c : markup) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::string DescriptionWriter::Document(const DemoListing& listing) const
{
    const std::string markup = Markup(listing);
    // The script string stands in single quotes, which is why the tags use double quotes for their
    // attributes.
    return "var desc='" +
           (listing.Description == DescriptionForm::Escaped ? Escaped(markup) : markup) + "';\n";
}

std::string DescriptionWriter::Markup(const DemoListing& listing) const
{
    std::string markup =
        "<p style=\"text-align:center;\"><strong>" + listing.Title + "</strong></p>";
    // The longer list sets the number of rounds: three pictures and two notes give picture, note,
    // picture, note, picture.
    const size_t lines = std::max(listing.Notes.size(), listing.DescriptionPictures.size());
    for (size_t i = 0; i < lines; ++i) {
        if (i < listing.DescriptionPictures.size())
            markup += PictureTag(listing, listing.DescriptionPictures[i]);
        if (i < listing.Notes.size())
            markup += "<p>" + listing.Notes[i] + "</p>";
    }
    return markup;
}

std::string DescriptionWriter::PictureTag(const DemoListing& listing,
                                          const DemoPicture& picture) const
{
    switch (picture.Style) {
    case DemoPicture::Tag::UpperCase:
        return "<P><IMG SRC=\"" + Addresses.DescriptionPictureAddress(picture, true) +
               "\" WIDTH=\"750\"></P>";
    case DemoPicture::Tag::AfterLinkWithAlt:
        // Without a scheme of its own the picture's address reaches back to the link's "http".
        return "<p><a href=\"http:" + Addresses.ShopAddress(listing) +
               "\"><img alt=\"进入店铺\" src=\"" +
               Addresses.DescriptionPictureAddress(picture, false) + "\"></a></p>";
    case DemoPicture::Tag::Plain:
        // Leaves the switch for the plain tag below, which ends the function for this style.
        break;
    }
    return "<p><img src=\"" + Addresses.DescriptionPictureAddress(picture, true) +
           "\" style=\"max-width:750px;\"></p>";
}
