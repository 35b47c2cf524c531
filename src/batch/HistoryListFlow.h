#pragma once

#include "batch/ListFile.h"
#include "batch/ListFlow.h"
#include "flow/HiddenPageWait.h"

#include <QTimer>

#include <chrono>
#include <string>

class BrowserControl;
class HistoryListPageScan;
class HistoryListView;
struct DocumentSnapshot;

// What the archive list works on: a list's context, whose working folder holds the archived
// items' download log.
using HistoryListContext = ListContext;

// Lists the seller's archived items: the archive's history page in the hidden browser until the
// archive list shows, then every list page, each item a row, an entry of the batch list and a
// record of the list file; the page's own script moves to the next page. An archive that asks for
// the login has the login page opened for the seller once, and is loaded again every 10 seconds
// until the list shows. The seller may pause after the page being read and continue with the next.
class HistoryListFlow : public ListFlow
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ArchivePoll{2000}; // timer 125
    static constexpr std::chrono::milliseconds LoginReload{10000};

    HistoryListFlow(HistoryListContext context, BrowserControl& archiveBrowser,
                    HistoryListView& view, QObject* parent = nullptr);

    // The dialog is shown anew: the wait for the archive starts over.
    void PrepareList() override;
    void OnSync() override;     // "同步历史宝贝"
    void OnPause() override;    // "暂停搜索"
    void OnContinue() override; // "继续搜索"

    // The archived item page of the entry at index.
    std::string ItemAddressOf(std::size_t index) const override;

signals:
    // The archive asked for the login; its page was opened for the seller.
    void LoginRequired();
    // The list stands complete as far as it was asked for.
    void ListReady();
    // The archive has no items at all; the window closes.
    void ArchiveEmpty();

private:
    void Reset();
    void WaitForArchive();
    bool TakeArchivePage(const DocumentSnapshot& document);
    void OnLoginPage();
    bool StartList();
    void ReadPage(HistoryListPageScan& scan);
    void EndPage(const HistoryListPageScan& scan);
    void GoToPage(int page);
    bool NextPageWithinRange() const;
    void ShowReadyState();
    BatchEntry EntryOf(const ListRecord& record) const;

    HistoryListContext m_context;
    BrowserControl& m_browser;
    HistoryListView& m_view;
    ListFile m_listFile;
    HiddenPageWait m_archive;
    QTimer m_loginReload;

    std::string m_page; // the list page read last (GBK body mark-up)
    int m_currentPage{1};
    int m_targetPage{1};
    bool m_loginShown{false};
    bool m_listFileRead{false};
    bool m_paused{false};
};
