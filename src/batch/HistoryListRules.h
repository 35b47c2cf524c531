#pragma once

#include "batch/BatchList.h"

#include <string>

class DownloadedAddresses;
struct ListRecord;
struct MarketSettings;

// Where the seller's archive lives and how its list is walked: the addresses of the history page,
// the list, an archived item and the login page; a listed item as a batch entry; the page range of
// "从" and "到"; and what the list does when a page has no further items.
namespace HistoryListRules {

// The archive's history page, which sends a logged-in seller on to the list.
std::string HistoryPageAddress(const MarketSettings& market);
// What the address of every archive list page holds.
std::string ListAddressMark(const MarketSettings& market);
// The archive sent the browser to the login page.
bool IsLoginPage(const std::string& address);
// The marketplace's login page, coming back to the home page afterwards.
std::string LoginPageAddress(const MarketSettings& market);

// A list record as a batch entry, downloaded when "history.txt" logs its archived item page.
BatchEntry Entry(const ListRecord& record, const DownloadedAddresses& downloaded,
                 const MarketSettings& market);

// "从" as a page number: its decimal digits after optional blanks; anything else 0.
int PageNumber(const std::string& text);
// The "到" that takes every page (UTF-8).
inline constexpr char ToTheLast[] = "最后";
// "到" exactly ToTheLast takes every page; otherwise a page up to its number.
bool WithinRange(int page, const std::string& toText);

enum class PageEnd
{
    NextPage,     // go on to the next list page
    Ready,        // the list is complete as far as it was asked for
    Paused,       // the seller paused: the list stands and may go on
    ArchiveEmpty, // the archive has no items at all
};
// A page whose items have all been read: the last page ends the list, and says so when the
// archive is empty and nothing was listed; so does the end of the range; otherwise the next
// page follows unless the seller paused.
PageEnd AfterPage(bool hasNextPage, bool saysNothingFound, bool rowsListed, bool paused,
                  bool nextWithinRange);
} // namespace HistoryListRules
