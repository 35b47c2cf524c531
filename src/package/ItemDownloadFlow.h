#pragma once

#include "batch/BatchList.h"
#include "extract/CItemPageParser.h"
#include "flow/HiddenPageWait.h"
#include "flow/WorkerDispatch.h"
#include "package/DescriptionPictureScan.h"
#include "package/ItemDownloadContext.h"
#include "package/MainPictureFile.h"
#include "package/PackageWriter.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

class BrowserControl;
class ItemDownloadView;
struct DocumentSnapshot;

// The road of live items into the data package, one item at a time: the item page (fetched by a
// worker, or loaded in the hidden item browser for mall pages), its title and attributes, the
// description in the hidden description browser, the description's pictures and the main picture
// (by workers), and the row. A single item, or the entries of the batch list in turn.
//
// Every step is started by a button, a browser event, a timer or a worker's completion. Starting
// an item anew, skipping it or closing the window abandons the item's page waits and its worker:
// their transfers are cancelled and nothing they still bring continues an item that is no longer
// the current one.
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

    static constexpr int ZoomAttempts = 21;

    ItemDownloadFlow(ItemDownloadContext context, PackageLayout layout, BrowserControl& itemBrowser,
                     BrowserControl& descBrowser, ItemDownloadView& view,
                     QObject* parent = nullptr);
    ~ItemDownloadFlow() override;

    // The window has opened: quiet browsers and the opening status texts.
    void OnInitDialog();
    // Remembers what the next "下载" downloads; starts nothing. startIndex: the batch entry of a
    // single item, -1 for the address handed over.
    void SetRunTarget(int startIndex, bool singleItem, const std::string& address);

    void OnDownload();
    void OnRedoItem();
    void OnSkipItem();
    void OnOpenFolder();
    // The window goes: the item's transfers are cancelled, the list dialog is told, passed-over
    // entries are back to not downloaded.
    void OnDestroy();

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
    // What "下载" runs: a batch entry (StartIndex) or an address, alone or the whole batch.
    struct RunTarget
    {
        int StartIndex{-1};
        bool SingleItem{false};
        std::string Address;
    };

    struct ZoomResult
    {
        bool Found{false};
        std::string Address;
        std::string Name;
    };

    void StartSingleItem();
    void NextBatchEntry();
    void EndBatch();
    void EndRun();
    void RunStands();
    bool ConfirmSecondRow(const RunTarget& target);
    void SetRunActive(bool active);
    bool RefusedForOtherDownload();
    void DiscardItemPictures();
    std::string TargetText(const RunTarget& target) const;
    void LoadItemPage(const std::string& address);
    void FetchItemPage(const std::string& url);
    void OnItemPageFetched(bool found, bool pageWithoutMarker, std::string& pageText);
    bool TakeMallPage(const DocumentSnapshot& document);
    void ProcessItemPage();
    bool TakeDescription(const DocumentSnapshot& document);
    void StartDescriptionPictures();
    void DescPictureStep();
    void DownloadDescPicture(const DescriptionPicture& picture);
    void OnDescPictureDone(const DescriptionPicture& picture, const std::string& path, bool stored);
    void MainPictureStep();
    void FindZoomPicture();
    void OnZoomPictureFound(const ZoomResult& zoom);
    void DownloadMainPicture(const std::string& address);
    void OnMainPictureDone();
    void AppendItemRow();
    void GiveUp(const std::string& what);

    void AbandonItem();
    std::function<void(const std::string&)> SecondStatus();
    void ShowProgress();

    ItemDownloadContext m_context;
    BrowserControl& m_itemBrowser;
    BrowserControl& m_descBrowser;
    ItemDownloadView& m_view;
    PackageWriter m_writer;
    HiddenPageWait m_itemPage;
    HiddenPageWait m_descPage;
    WorkerDispatch m_worker;
    DescriptionPictureScan m_descScan; // ExtIndex and the description scan position
    MainPictureFile m_mainPicture;
    bool m_mainPictureWasStored{false}; // by an earlier item of the package
    // The description's pictures this item stored: local address -> file.
    std::map<std::string, std::string> m_storedPictures;

    RunTarget m_target;                       // what the next "下载" runs
    std::optional<RunTarget> m_pendingTarget; // handed over while the run went on
    RunTarget m_run;                          // what the run under way runs
    bool m_runStarted{false};
    bool m_runActive{false}; // an item is under way: not ended, not waiting for redo or skip
    std::string m_itemAddress;
    std::string m_itemTitle;
    std::string m_descAddress;
    std::string m_descPictureDir;
    BatchEntryRef m_currentEntry;
    int m_listPosition{-1};
    int m_rowsWritten{0}; // rows this run wrote
};
