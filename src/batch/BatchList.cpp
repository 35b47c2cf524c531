/*
 * Holds a batch's entries and their states, filled singly or from a list file's records.
 * References carry the list's revision, which Clear raises, so an old one cannot reach an entry of
 * a new list.
 */
#include "BatchList.h"

#include "DownloadedAddresses.h"
#include "ListFile.h"

#include "extract/MarkerSearch.h"
#include "platform/MarketSettings.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view EscapedTab = "&#9;";

} // namespace

void BatchList::Append(BatchEntry entry)
{
    // Growing may move the entries in memory, so pointers from Find or references from At must not
    // be kept across this call; a BatchEntryRef stays good.
    m_entries.push_back(std::move(entry));
}

void BatchList::Clear()
{
    m_entries.clear();
    ++m_revision;
}

BatchEntry* BatchList::Find(BatchEntryRef ref)
{
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (ref.Index < 0 || ref.Revision != m_revision ||
        static_cast<std::size_t>(ref.Index) >= m_entries.size())
        return nullptr;
    return &m_entries[ref.Index];
}

int BatchList::ResetPassedOver()
{
    int reset = 0;
    for (BatchEntry& entry : m_entries) {
        if (entry.State == EntryState::PassedOver) {
            entry.State = EntryState::NotDownloaded;
            ++reset;
        }
    }
    return reset;
}

BatchProgress BatchList::Progress() const
{
    BatchProgress progress;
    for (const BatchEntry& entry : m_entries) {
        // Each comparison adds 1 or 0, so an entry counts under the one state it has.
        progress.Done += entry.State == EntryState::Downloaded;
        progress.PassedOver += entry.State == EntryState::PassedOver;
        progress.Left += entry.State == EntryState::NotDownloaded;
    }
    return progress;
}

bool BatchList::HasDownloadedTitle(const std::string& title) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&title](const BatchEntry& entry) {
        return entry.State == EntryState::Downloaded && entry.Title == title;
    });
}

int BatchList::AppendListRecords(const std::string& fileBytes, const MarketSettings& market,
                                 const DownloadedAddresses& downloaded)
{
    const std::vector<ListRecord> records = ListFile::Records(fileBytes);
    for (const ListRecord& record : records) {
        BatchEntry entry{record.Title, record.Address, EntryState::NotDownloaded};
        MarkerSearch::ReplaceAll(entry.Title, EscapedTab, "/");
        // Must come before the lookup below, which compares the address with the substitution
        // undone.
        MarkerSearch::ReplaceAll(entry.Address, market.SubstituteTo, market.SubstituteFrom);
        if (downloaded.Contains(entry.Address))
            entry.State = EntryState::Downloaded;
        // Records are appended without looking for duplicates, and those already downloaded stay
        // in the list, so rows keep the file's order.
        Append(std::move(entry));
    }
    return static_cast<int>(records.size());
}
