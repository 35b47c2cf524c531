#pragma once

#include "batch/ArchiveKey.h"
#include "flow/WorkerDispatch.h"
#include "package/DownloadRun.h"
#include "package/MainPictureFile.h"
#include "platform/TransferFailure.h"

#include <QTimer>

#include <chrono>
#include <string>

class HistoryBatchView;

// The road of the seller's archived items into the data package, one at a time: the archived item
// page (read by a worker), its category, price and location, the main picture from the picture
// path of the entry's key (by a worker), and the row: the item step of a download run, which also
// passes over an entry when an item of the same title was downloaded, as the window asks.
//
// Every step is started by a button, the timer between items or a worker's completion. Starting
// an item anew, skipping it or closing the window abandons the item's worker: its transfer is
// cancelled and nothing it still brings continues an item that is no longer the current one.
class HistoryBatchFlow : public DownloadRun
{
    Q_OBJECT

public:
    // The pause between the items of a batch.
    static constexpr std::chrono::milliseconds NextItemWait{500};

    HistoryBatchFlow(ItemDownloadContext context, PackageLayout layout, HistoryBatchView& view,
                     QObject* parent = nullptr);
    ~HistoryBatchFlow() override;

private:
    struct FetchedPage
    {
        bool Found{false};
        std::string PageText;
    };

    bool PassesOver(const BatchEntry& entry) const override;
    void StartItem() override;
    void RedoItem() override;
    void AbandonItem() override;

    void FetchItemPage();
    void OnItemPageFetched(FetchedPage& page);
    void FindMainPicture(ItemRecord& record);
    void DownloadMainPicture();
    void OnMainPictureDone(TransferFailure failure);
    void AppendItemRow();

    HistoryBatchView& m_view;
    WorkerDispatch m_worker;
    QTimer m_nextItem; // the pause before a batch's next item is read
    MainPictureFile m_mainPicture;
    std::string m_pictureAddress; // empty: the item has no picture to download
    std::string m_itemAddress;    // the archived item page
    ArchiveKey m_key;             // of the current entry
};
