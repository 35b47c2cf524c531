#pragma once

#include "extract/CItemPageParser.h"
#include "package/DescriptionPictureScan.h"
#include "package/MainPictureFile.h"
#include "package/PackageWriter.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

class BatchList;
class BrowserControl;
class ItemDownloadView;
class LocalClock;
class Timing;
struct BatchEntry;
struct DocumentSnapshot;
struct ItemRecord;
struct MarketSettings;
struct NetworkContext;
struct PropertyState;
struct PublishSettings;

// What the item download works on besides its windows: the main frame's shared item record,
// settings, caches and batch list, the marketplace settings, the network, the waits and the clock.
// The network, the waits and the market settings must live as long as the process: a worker of an
// abandoned item may still use them after the flow is gone.
struct ItemDownloadContext
{
    ItemRecord& Record;
    const PublishSettings& Settings;
    PropertyState& Properties;
    BatchList& Batch;
    const MarketSettings& Market;
    const NetworkContext& Network;
    const Timing& Waits;
    const LocalClock& Clock;
};

// What the next worker fetches or downloads. The flow fills the slots before it starts a worker,
// and the worker takes a copy, so a worker never reads what the flow changes afterwards.
struct TransferSlots
{
    std::string TransferUrl;
    std::string TransferPath; // file system path of the file a picture worker writes
    std::string TransferName; // name of the description picture, for the status line
    std::string PageMarker;   // what the item page worker waits for
};

// The road of live items into the data package, one item at a time: the item page (fetched by a
// worker, or loaded in the hidden item browser for mall pages), its title and attributes, the
// description in the hidden description browser, the description's pictures and the main picture
// (by workers), and the row. A single item, or the entries of the batch list in turn.
//
// Every step is started by a button, a browser event, a timer or a worker's completion. Work that
// belongs to an item that was skipped, restarted or closed is recognised by the item's serial
// number and dropped: it never continues an item that is no longer the current one.
class ItemDownloadFlow : public QObject
{
    Q_OBJECT

public:
    enum class ItemOutcome
    {
        Saved,            // the row is in the package
        RowFailed,        // the row could not be written
        CategoryExcluded, // a category that never goes into the package; the run waits here
        NotOpened,        // the page or description could not be had; the run waits here
    };
    Q_ENUM(ItemOutcome)

    // The reload watchdog of a page load in a hidden browser.
    static constexpr std::chrono::milliseconds WatchdogWait{8000};
    // How often a loaded page that is not ready yet is read again while the watchdog runs.
    static constexpr std::chrono::milliseconds RecheckWait{250};
    static constexpr int ZoomAttempts = 21;

    ItemDownloadFlow(ItemDownloadContext context, PackageLayout layout, BrowserControl& itemBrowser,
                     BrowserControl& descBrowser, ItemDownloadView& view,
                     QObject* parent = nullptr);
    ~ItemDownloadFlow() override;

    // The window has opened: quiet browsers and the opening status texts.
    void OnInitDialog();
    // Remembers what the next "下载" downloads; starts nothing. startIndex: the batch entry of a
    // single item, -1 for the address handed over.
    void SetRunTarget(int startIndex, int singleItem, const std::string& address);

    void OnDownload();
    void OnRedoItem();
    void OnSkipItem();
    void OnOpenFolder();
    // The window goes: late work is dropped, the list dialog is told, passed-over entries are
    // back to not downloaded.
    void OnDestroy();

    bool SingleItem() const { return m_singleItem != 0; }
    int PageState() const { return m_pageState; }
    const std::string& ItemAddress() const { return m_itemAddress; }
    const std::string& DescAddress() const { return m_descAddress; }
    const PackageWriter& Writer() const { return m_writer; }
    // Time spent in this run's own transfers: the workers' jobs and the page loads of the hidden
    // browsers, of the items that were not abandoned.
    std::chrono::milliseconds TransferTime() const;

signals:
    void ItemEnded(ItemDownloadFlow::ItemOutcome outcome);
    // A single item's row is written, or a batch has passed the end of the list.
    void RunEnded();
    // The downloaded entries of the batch list may be marked in the list dialog.
    void MarkDownloaded();

private:
    enum class Waiting
    {
        Nothing,
        ItemPageFetch,
        MallPage,
        Description,
        DescPicture,
        ZoomPicture,
        MainPicture
    };

    struct FetchedPage;
    struct ZoomResult;

    void StartSingleItem();
    void NextBatchEntry();
    void EndBatch();
    void LoadItemPage(const std::string& address);
    void ItemPageThread();
    void OnItemPageFetched(const FetchedPage& page);
    void OnItemPageComplete();
    void TakeMallPage(const DocumentSnapshot& document);
    void ProcessItemPage();
    void LoadDescription();
    void OnDescriptionComplete();
    void TakeDescription(const DocumentSnapshot& document);
    void StartDescriptionPictures();
    void DescPictureStep();
    void DescPictureThread(const DescriptionPicture& picture);
    void OnDescPictureDone(const DescriptionPicture& picture, int stored);
    void ExtractPriceAndCategory();
    void MainPictureStep();
    void ZoomPictureThread();
    void OnZoomPictureFound(const ZoomResult& zoom);
    void DownloadMainPicture(const std::string& address);
    void MainPictureThread();
    void OnMainPictureDone();
    void AppendItemRow();
    void OnTimer();
    void GiveUp(const std::string& what);

    void AbandonItem();
    void LoadInBrowser(Waiting what, BrowserControl& browser, const std::string& address);
    void ReadLoadedPage();
    void CountLoadTime();
    void StopWaitingForPage();
    void StartWorker(Waiting what, std::function<void()> job, std::function<void()> done);
    BrowserControl& LoadingBrowser();
    std::string LoadingAddress() const;
    BatchEntry* CurrentEntry();
    void ShowProgress();

    ItemDownloadContext m_context;
    BrowserControl& m_itemBrowser;
    BrowserControl& m_descBrowser;
    ItemDownloadView& m_view;
    PackageWriter m_writer;
    TransferSlots m_slots;
    DescriptionPictureScan m_descScan; // ExtIndex and the description scan position
    MainPictureFile m_mainPicture;
    QTimer m_watchdog; // timer 123
    QTimer m_recheck;

    int m_startIndex{-1};
    int m_singleItem{0};
    bool m_runStarted{false};
    std::string m_itemAddress;
    std::string m_descAddress;
    std::string m_descPictureDir;
    int m_currentEntry{-1};
    unsigned m_entryRevision{0};
    int m_listPosition{-1};
    int m_pageState{0};
    bool m_watchdogReloaded{false};

    unsigned m_itemSerial{0};
    Waiting m_waiting{Waiting::Nothing};
    std::chrono::steady_clock::time_point m_loadStarted;
    std::chrono::steady_clock::duration m_transferTime{};
};
