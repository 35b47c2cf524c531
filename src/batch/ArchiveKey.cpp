/*
 * Splits a history list key into archive id and picture path, and builds the item page's and the
 * picture's addresses from them. Id and server number must be plain digits before they go into an
 * address.
 */
#include "ArchiveKey.h"

#include "extract/MarkerSearch.h"
#include "platform/MarketSettings.h"

namespace {

constexpr std::string_view KeySeparator = "&";
// Picture servers are numbered; more digits than this name none.
constexpr std::size_t ServerNumberDigits = 3;

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool IsServerNumber(const std::string& text)
{
    return text.size() <= ServerNumberDigits && IsNumber(text);
}

} // namespace

ArchiveKey ArchiveKey::Split(const std::string& key)
{
    const long separator = MarkerSearch::Find(key, KeySeparator);
    // Covers no separator and one in first place. "123&4/T1/ab" splits into the id "123" and the
    // path "4/T1/ab".
    if (separator <= 0)
        return {key, {}};
    return {MarkerSearch::Cut(key, 0, separator), MarkerSearch::CutToEnd(key, separator + 1)};
}

std::string ArchiveKey::ItemPrefix(const MarketSettings& market)
{
    return "http://" + market.ArchiveHost + "/auction/item_detail-0dbh-";
}

bool ArchiveKey::HasArchiveId() const
{
    return IsNumber(Id);
}

std::string ArchiveKey::ItemAddress(const MarketSettings& market) const
{
    if (!HasArchiveId())
        return {};
    return ItemPrefix(market) + Id + ".jhtml";
}

bool ArchiveKey::Picture(const MarketSettings& market, std::string& address,
                         std::string& name) const
{
    const long slash = MarkerSearch::Find(PicturePath, "/");
    const std::string server = MarkerSearch::Cut(PicturePath, 0, slash);
    std::string file = MarkerSearch::CutToEnd(PicturePath, slash + 1);
    MarkerSearch::RemoveAll(file, "/");
    // The name is set before the checks, so the caller has it on failure too.
    name = file + ".jpg";
    address.clear();
    if (slash < 0 || !IsServerNumber(server) || file.empty())
        return false;
    // The address keeps the slashes that the name loses: "4/T1/ab" ends in "/i4/T1/ab.jpg" and is
    // stored as "T1ab.jpg".
    address = "http://" + market.PictureHost(server) + "/bao/uploaded/i" + PicturePath + ".jpg";
    return true;
}
