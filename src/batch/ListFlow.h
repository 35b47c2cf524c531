#pragma once

#include "batch/BatchList.h"
#include "batch/DownloadedAddresses.h"
#include "batch/ListBounds.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class ListView;
class Timing;
struct MarketSettings;

// What a list works on: the main frame's batch list, the marketplace settings, the waits, and the
// working folder that holds the list file and the download log.
struct ListContext
{
    BatchList& Batch;
    const MarketSettings& Market;
    const Timing& Waits;
    std::string Folder;
};

// What a list of the batch does whichever pages it reads, the shop's or the archive's: the working
// folder that holds its list file and its download log, its entries appended to the batch list
// and shown as rows, downloaded ones marked by the log, a page read within the list's bounds, the
// list file that could not be written said once, and no new list while a batch download works
// through the batch list. A list flow adds how its pages are had and read.
class ListFlow : public QObject
{
    Q_OBJECT

public:
    // What the seller is told when a list is to start anew while a batch download works through
    // the batch list (UTF-8).
    static constexpr char BatchInRunText[] = "正在批量下载宝贝,请等下载完成或关闭下载窗口后再同步!";

    // The dialog is shown anew.
    virtual void PrepareList() = 0;
    virtual void OnSync() = 0;     // the list starts anew
    virtual void OnPause() = 0;    // "暂停搜索"
    virtual void OnContinue() = 0; // "继续搜索"
    // Marks the rows of the entries a batch download has downloaded.
    void OnMarkDownloaded();
    // The page that shows the entry at index: its address, unless the list keeps something else.
    virtual std::string ItemAddressOf(std::size_t index) const;

signals:
    // List page n has been read.
    void PageRead(int page);

protected:
    // listFile and downloadLog name files of the context's working folder.
    ListFlow(const ListContext& context, const char* listFile, const char* downloadLog,
             ListView& view, QObject* parent);

    std::string PathOf(const char* name) const;
    // Entries listed from now on are marked by the download log as it stands now.
    void ReadDownloadLog();
    const DownloadedAddresses& Downloaded() const { return m_downloaded; }
    // The list starts empty: no page read, nothing said yet about the list file.
    void StartEmpty();
    // A row for every entry of the batch list.
    void ShowBatchRows();
    // While a batch download works through the batch list the list stays as it is: true, and the
    // seller is told.
    bool RefusedWhileBatchRuns();
    void AddEntry(BatchEntry entry);
    // Page number has been read and gives these entries; endsList when the page itself says the
    // list ends there. Unless they repeat the page before, the entries are listed, writeRecords
    // writes them to the list file (false when it could not) and PageRead is emitted. The verdict
    // says whether the list may go on.
    ListBounds::Verdict ListPage(int number, std::vector<BatchEntry> entries, bool endsList,
                                 const std::function<bool()>& writeRecords);

    // The items of a page a scan reads one at a time: next fills an item and says whether it
    // found one.
    template <typename Item, typename Next> static std::vector<Item> ItemsOf(Next next)
    {
        std::vector<Item> items(1);
        while (next(items.back()))
            items.emplace_back();
        items.pop_back();
        return items;
    }
    // "正在同步地第N页…到本地,请稍候!" while page N of items (UTF-8: "宝贝", "历史宝贝") is read.
    static std::string SyncingPageText(int page, const char* items);

private:
    void TellListNotSaved();

    BatchList& m_batch;
    ListView& m_view;
    std::string m_folder;
    const char* m_listFile;
    const char* m_downloadLog;
    DownloadedAddresses m_downloaded;
    ListBounds m_bounds;
    bool m_listNotSaved{false}; // the seller was told that the list file could not be written
};
