#pragma once

#include <cstddef>
#include <string>
#include <vector>

class DownloadedAddresses;
struct MarketSettings;

// How far an entry of a batch has come.
enum class EntryState
{
    NotDownloaded = 0,
    Downloaded = 2,
    PassedOver = 3, // passed over or taken during the running batch
};

// One item of a batch: its title as a list shows it, its address and how far it has come.
struct BatchEntry
{
    std::string Title;   // GBK
    std::string Address; // GBK, as the list gave it
    EntryState State{EntryState::NotDownloaded};
};

// Names an entry of a list as the list stood when the name was taken: once the list is cleared,
// the name names nothing, though a new list may have an entry at that index.
struct BatchEntryRef
{
    int Index{-1};
    unsigned Revision{0};
};

// How far a batch has come: entries downloaded, passed over and still to do.
struct BatchProgress
{
    int Done{0};
    int PassedOver{0};
    int Left{0};
};

// The items of a batch in list order; entry k belongs to row k of the list dialog that filled it.
// A batch refers to an entry by a BatchEntryRef. Clear starts a new list, and with it every
// reference taken before names nothing.
class BatchList
{
public:
    static constexpr const char* ShopListFile = "historylist2.txt";
    static constexpr const char* HistoryListFile = "historylist.txt";

    std::size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    BatchEntry& At(std::size_t index) { return m_entries.at(index); }
    const BatchEntry& At(std::size_t index) const { return m_entries.at(index); }
    BatchEntryRef RefTo(std::size_t index) const { return {static_cast<int>(index), m_revision}; }
    // The entry named, or nullptr when it names none or the list has been cleared since.
    BatchEntry* Find(BatchEntryRef ref);

    void Append(BatchEntry entry);
    void Clear();

    // A batch download is working through the entries: no list may start a new list meanwhile.
    bool InRun() const { return m_inRun; }
    void SetInRun(bool inRun) { m_inRun = inRun; }

    // Puts every entry passed over during a batch back to NotDownloaded. Returns how many.
    int ResetPassedOver();
    BatchProgress Progress() const;
    // Whether an entry of that very title is Downloaded.
    bool HasDownloadedTitle(const std::string& title) const;

    // Appends the records of a shop list file ("title*#address@#" one after another, GBK, the
    // address written with the market's list substitution): "&#9;" in a title becomes "/", the
    // substitution is undone, and an entry whose address the live items' download log names is
    // Downloaded. Returns the number of records appended.
    int AppendListRecords(const std::string& fileBytes, const MarketSettings& market,
                          const DownloadedAddresses& downloaded);

private:
    std::vector<BatchEntry> m_entries;
    unsigned m_revision{0};
    bool m_inRun{false};
};
