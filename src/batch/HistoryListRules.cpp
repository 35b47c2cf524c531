/*
 * Stateless decisions and addresses for the walk through the archive: it builds the addresses to
 * open, recognises where the browser landed, turns records into entries and picks the step after
 * each page. WithinRange judges the coming page, and AfterPage combines that answer with what the
 * page says and with the pause.
 */
#include "HistoryListRules.h"

#include "batch/ArchiveKey.h"
#include "batch/DownloadedAddresses.h"
#include "batch/ListFile.h"
#include "extract/MarkerSearch.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"

#include <cctype>
#include <cstdlib>

namespace {

// Every byte but the unreserved ones as %XX: the address travels as one query value.
std::string QueryValue(const std::string& text)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // isalnum is undefined for negative values, which bytes from 0x80 up become where char is
        // signed.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: ':' is 0x3A and becomes %3A.
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0xf];
        }
    }
    return encoded;
}

} // namespace

std::string HistoryListRules::HistoryPageAddress(const MarketSettings& market)
{
    return "http://" + market.ArchiveHost + "/auction/goods/goods_in_history.htm";
}

std::string HistoryListRules::ListAddressMark(const MarketSettings& market)
{
    return market.ArchiveHost + "/auction/merchandise/auction_list.htm?type=4";
}

bool HistoryListRules::IsLoginPage(const std::string& address)
{
    return MarkerSearch::Contains(address, "login.jhtml");
}

std::string HistoryListRules::LoginPageAddress(const MarketSettings& market)
{
    return "http://" + market.LoginHost +
           "/member/login.jhtml?f=top&redirectURL=" + QueryValue("http://" + market.HomeHost + "/");
}

BatchEntry HistoryListRules::Entry(const ListRecord& record, const DownloadedAddresses& downloaded,
                                   const MarketSettings& market)
{
    const bool logged = downloaded.Contains(ArchiveKey::Split(record.Address).ItemAddress(market));
    return {record.Title, record.Address,
            logged ? EntryState::Downloaded : EntryState::NotDownloaded};
}

int HistoryListRules::PageNumber(const std::string& text)
{
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // Trailing text is ignored, so "12a" gives 12; a number too big for long is clamped by strtol
    // and so ends as 0 too.
    return number < 0 || number > 999999 ? 0 : static_cast<int>(number);
}

bool HistoryListRules::WithinRange(int page, const std::string& toText)
{
    // An empty text counts as 0, so no page from 1 up lies within it.
    return toText == CodePage::Utf8ToGbk(ToTheLast) || page <= PageNumber(toText);
}

HistoryListRules::PageEnd HistoryListRules::AfterPage(bool hasNextPage, bool saysNothingFound,
                                                      bool rowsListed, bool paused,
                                                      bool nextWithinRange)
{
    if (!hasNextPage)
        return saysNothingFound && !rowsListed ? PageEnd::ArchiveEmpty : PageEnd::Ready;
    // Asked before the pause: a list paused on the last page of its range is Ready, not Paused.
    if (!nextWithinRange)
        return PageEnd::Ready;
    return paused ? PageEnd::Paused : PageEnd::NextPage;
}
