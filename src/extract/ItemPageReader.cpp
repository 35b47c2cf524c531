/*
 * Cuts titles, addresses and description text out of loaded pages by byte searches, keeping no
 * state between calls. The address functions pass what they cut through WithScheme before
 * returning it. TitleFromPicture and MainPictureSource both look for the picture booth before the
 * zoom link. A marker that is not found leads to a fallback, an empty value or 0.
 */
#include "ItemPageReader.h"

#include "CharacterReferences.h"
#include "ItemBasicsParser.h"
#include "ItemRecord.h"
#include "MarkerSearch.h"
#include "platform/MarketSettings.h"

#include <algorithm>
#include <cctype>

namespace {

namespace M = MarkerSearch;

constexpr std::string_view PictureBooth = "J_ImgBooth";
constexpr long PictureBoothFrom = 200;
constexpr std::string_view ZoomLink = "zoomInLink";
constexpr std::string_view QuotedAlt = "alt=\"";
constexpr std::string_view BareAlt = "alt=";
constexpr std::string_view LinkAttribute = "href=\"";
constexpr std::string_view Escaped = "&lt;";
// The script assignment around the description: "var desc='" before it, "';" and a line end
// after it.
constexpr std::size_t AssignmentBytes = 10;
constexpr std::size_t MarkupTailBytes = 3;
constexpr std::size_t TextTailBytes = 2;
// The opening quote is byte 9, so a search from 11 can only meet a later one.
constexpr long QuoteFrom = 11;
constexpr long EscapedWithin = 500;
constexpr int EscapedAtLeast = 4;

int CountOf(const std::string& text, std::string_view marker)
{
    int count = 0;
    for (long at = M::Find(text, marker); at >= 0; at = M::Find(text, marker, at + 1))
        ++count;
    return count;
}

std::string Inner(const std::string& text, std::size_t head, std::size_t tail)
{
    // Keeps the unsigned subtraction below from wrapping. With 10 and 3, a 20-byte text yields the
    // 7 bytes from offset 10.
    if (text.size() <= head + tail)
        return {};
    return text.substr(head, text.size() - head - tail);
}

long PictureTag(const std::string& page)
{
    const long booth = M::Find(page, PictureBooth, PictureBoothFrom);
    return booth >= 0 ? booth : M::Find(page, ZoomLink);
}

// Whether the address begins with a scheme ("http:", "file:", …): a scheme is a letter, then
// letters, digits, "+", "-" or ".", up to the address's first ":".
bool HasScheme(const std::string& address)
{
    const std::size_t colon = address.find(':');
    // In "//host:80/x" the first byte is no letter, so the port's colon is not taken for a
    // scheme's; "host:80/x" does count as having one.
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    return std::all_of(address.begin(), address.begin() + static_cast<long>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

} // namespace

std::string ItemPageReader::WithScheme(const std::string& address)
{
    return HasScheme(address) ? address : "http:" + address;
}

std::string ItemPageReader::TitleFromPicture(const ItemRecord& record, const MarketSettings& market)
{
    const std::string& page = record.PageText;
    const long picture = PictureTag(page);
    if (picture >= 0) {
        // Tried before the bare key, which also matches the start of a quoted attribute and would
        // keep the quote in the title.
        const long quoted = M::Find(page, QuotedAlt, picture);
        if (quoted >= 1)
            return CharacterReferences::Decode(
                M::Cut(page, quoted + 5, M::Find(page, "\"", quoted + 6)));
        const long bare = M::Find(page, BareAlt, picture);
        if (bare > 0)
            return CharacterReferences::Decode(
                M::Cut(page, bare + 4, M::Find(page, " ", bare + 6)));
    }
    return ItemBasicsParser::GetRawTitle(record, market);
}

std::string ItemPageReader::DescriptionAddress(const std::string& pageText,
                                               const MarketSettings& market)
{
    const long begin = M::Find(pageText, "//" + market.DescriptionHost);
    const long end = begin < 0 ? -1 : M::Find(pageText, "\"", begin);
    if (end < 0)
        return {};
    std::string address = M::Cut(pageText, begin, end);
    // An address in single quotes makes the cut above run on to a later double quote. The address
    // starts with "//", so a single quote is never at 0.
    const long quote = M::Find(address, "'");
    if (quote > 0)
        address.resize(static_cast<std::size_t>(quote));
    return WithScheme(address);
}

int ItemPageReader::ReadDescription(const std::string& bodyHtml, const std::string& bodyText,
                                    std::string& description)
{
    if (M::Find(bodyHtml, "'", QuoteFrom) < 0)
        return 0;
    const long escaped = M::Find(bodyHtml, Escaped);
    // The count keeps a few escapes in ordinary description text from switching the source: three
    // still take the markup, four take the plain text.
    if (escaped >= 0 && escaped < EscapedWithin && CountOf(bodyHtml, Escaped) >= EscapedAtLeast)
        description = Inner(bodyText, AssignmentBytes, TextTailBytes);
    else
        description = Inner(bodyHtml, AssignmentBytes, MarkupTailBytes);
    return 1;
}

ItemPageReader::PictureSource ItemPageReader::MainPictureSource(const std::string& pageText)
{
    if (M::Find(pageText, PictureBooth, PictureBoothFrom) > 0)
        return PictureSource::Booth;
    if (M::Find(pageText, ZoomLink) >= 1)
        return PictureSource::ZoomPage;
    return PictureSource::Description;
}

std::string ItemPageReader::ZoomPageAddress(const std::string& pageText)
{
    const long link = M::Find(pageText, ZoomLink);
    if (link < 0)
        return {};
    // The link may stand before or after the marker inside its tag, so the search starts at the
    // tag's opening bracket.
    const long tagBegin = M::FindLastBefore(pageText, "<", link);
    const long tagEnd = M::Find(pageText, ">", link);
    const long attribute = M::Find(pageText, LinkAttribute, tagBegin < 0 ? 0 : tagBegin);
    // A link past the tag's end belongs to a later element.
    if (attribute < 0 || (tagEnd >= 0 && attribute > tagEnd))
        return {};
    const long begin = attribute + static_cast<long>(LinkAttribute.size());
    const long end = M::Find(pageText, "\"", begin);
    const std::string address = M::Cut(pageText, begin, end);
    // A missing closing quote makes the cut empty, and adding a scheme would turn that into
    // "http:".
    return address.empty() ? address : WithScheme(address);
}
