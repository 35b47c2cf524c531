// List pages of a shop and of the seller's archive, as hostile as a page can be: every item read
// goes into the list file as one record that reads back as it was written (a page cannot write
// records of its own), the items of a page are bounded by its size and by the list's bounds, no
// title or link is longer than a list takes, and the scans end.

#include "batch/HistoryListPageScan.h"
#include "batch/ListBounds.h"
#include "batch/ListFile.h"
#include "batch/ShopListPageScan.h"
#include "platform/MarketSettings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What a page may put into a list: its share of items, and pieces no longer than a list takes
// (an archive key is a link and a picture path joined by "&").
void CheckWithinBounds(const std::vector<ListRecord>& items, std::size_t pieces)
{
    if (items.size() > static_cast<std::size_t>(ListBounds::ItemsPerPage))
        std::abort();
    for (const ListRecord& item : items) {
        if (item.Title.size() > ListBounds::PieceBytes ||
            item.Address.size() > pieces * ListBounds::PieceBytes + pieces - 1)
            std::abort();
    }
}

// The records as the list file holds them, read back.
void CheckRecordsReadBack(const std::vector<ListRecord>& records)
{
    const std::vector<ListRecord> back = ListFile::Records(ListFile::Bytes(records));
    if (back.size() != records.size())
        std::abort();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (back[i].Title != records[i].Title || back[i].Address != records[i].Address)
            std::abort();
    }
}

std::vector<ListRecord> ShopItems(const std::string& page)
{
    ShopListPageScan scan(page);
    std::vector<ListRecord> items;
    ShopListItem item;
    while (scan.Next(item) == ShopListPageScan::Step::Item) {
        // Each item is found at least 50 bytes after the one before.
        if (items.size() > page.size() / 50)
            std::abort();
        items.push_back({item.Title, item.Link});
    }
    return items;
}

std::vector<ListRecord> ArchiveItems(const std::string& page)
{
    HistoryListPageScan scan(page, MarketSettings());
    scan.IsWhole();
    scan.HasNextPage();
    scan.SaysNothingFound();
    if (scan.PageNumber(1) < 0)
        std::abort();
    std::vector<ListRecord> items;
    ListRecord item;
    while (scan.Next(item)) {
        if (items.size() > page.size())
            std::abort();
        items.push_back(item);
    }
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool archive = input.ConsumeBool();
    const std::string page = input.ConsumeRemainingBytesAsString();
    const std::vector<ListRecord> items = archive ? ArchiveItems(page) : ShopItems(page);
    CheckWithinBounds(items, archive ? 2 : 1);
    CheckRecordsReadBack(items);
    return 0;
}
