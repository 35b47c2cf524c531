#pragma once

#include "batch/ArchiveKey.h"
#include "batch/BatchList.h"
#include "flow/WorkerDispatch.h"
#include "package/ItemDownloadContext.h"
#include "package/MainPictureFile.h"
#include "package/PackageWriter.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <string>

class HistoryBatchView;

// The road of the seller's archived items into the data package, one at a time: the archived item
// page (read by a worker), its category, price and location, the main picture from the picture
// path of the entry's key (by a worker), and the row. A single entry of the batch list, or its
// entries in turn, filtered by the keyword and by what was downloaded before.
//
// Every step is started by a button, the timer between items or a worker's completion. Starting
// an item anew, skipping it or closing the window abandons the item's worker: its transfer is
// cancelled and nothing it still brings continues an item that is no longer the current one.
class HistoryBatchFlow : public QObject
{
    Q_OBJECT

public:
    enum class ItemOutcome
    {
        Saved,     // the row is in the package
        RowFailed, // the row could not be written; the run waits here
        NotOpened, // the archived item page could not be read; the run waits here
    };
    Q_ENUM(ItemOutcome)

    // The pause between the items of a batch.
    static constexpr std::chrono::milliseconds NextItemWait{500};

    HistoryBatchFlow(ItemDownloadContext context, PackageLayout layout, HistoryBatchView& view,
                     QObject* parent = nullptr);
    ~HistoryBatchFlow() override;

    // The window has opened: the opening status texts.
    void OnInitDialog();
    // Remembers what the next "下载" downloads: the entry at startIndex alone, or the batch.
    // Starts nothing.
    void SetRunTarget(int startIndex, bool singleItem);

    void OnDownload();
    void OnRedoItem();
    void OnSkipItem();
    void OnOpenFolder();
    // The window goes: the item's transfer is cancelled, the list dialog is told, passed-over
    // entries are back to not downloaded.
    void OnDestroy();

signals:
    void ItemEnded(HistoryBatchFlow::ItemOutcome outcome);
    // A single item's row is written, or a batch has passed the end of the list.
    void RunEnded();
    // The downloaded entries of the batch list may be marked in the list dialog.
    void MarkDownloaded();

private:
    struct RunTarget
    {
        int StartIndex{0};
        bool SingleItem{false};
    };
    struct FetchedPage
    {
        bool Found{false};
        std::string PageText;
    };

    void StartSingleItem();
    void NextBatchEntry();
    bool PassesOver(const BatchEntry& entry) const;
    void TakeEntry(int index);
    void EndBatch();
    void EndRun();
    void RunStands();
    void SetRunActive(bool active);
    void ResumeRun();
    void ReleaseBatch();
    bool RefusedForOtherDownload();

    void FetchItemPage();
    void OnItemPageFetched(FetchedPage& page);
    void FindMainPicture(ItemRecord& record);
    void DownloadMainPicture();
    void OnMainPictureDone(bool downloaded);
    void AppendItemRow();
    void ItemStands(ItemOutcome outcome);

    void AbandonItem();

    ItemDownloadContext m_context;
    HistoryBatchView& m_view;
    PackageWriter m_writer;
    WorkerDispatch m_worker;
    QTimer m_nextItem; // the pause before a batch's next item is read
    MainPictureFile m_mainPicture;
    bool m_mainPictureWasStored{false}; // by an earlier item of the package
    std::string m_pictureAddress;       // empty: the item has no picture to download

    RunTarget m_target; // what the next "下载" runs
    RunTarget m_run;    // what the run under way runs
    bool m_runStarted{false};
    bool m_runActive{false};  // an item is under way: not ended, not waiting for redo or skip
    bool m_holdsBatch{false}; // this run keeps the batch list from being replaced
    std::string m_itemAddress;
    std::string m_itemTitle;
    ArchiveKey m_key; // of the current entry
    BatchEntryRef m_currentEntry;
};
