#pragma once

#include "flow/RunScope.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CHistoryBatchDlg;
class CHistoryListDlg;
class CItemBatchDlg;
class CPackageViewDlg;
class CShopListDlg;
class PackageLayout;
class QWidget;
struct AppServices;
struct ItemDownloadContext;
struct SharedState;

// What the last request to open the item download dialog handed over.
struct ItemDownloadRequest
{
    int ListIndex{-1};
    RunScope Scope{RunScope::Batch};
    QString Address;
};

// The assistant dialogs of the main window: the shop list, the history list, the two downloads
// and the package view. Each is made once and shown for every request; all but the package view
// are forgotten when they are closed. One list dialog at a time holds the batch list; a list asks
// for its entries to be downloaded by its signal, and the download's run tells the list's flow what
// it got when the download closes.
class AssistantDialogs : public QObject
{
    Q_OBJECT

public:
    using OpenInNewWindow = std::function<void(const QString& address)>;

    AssistantDialogs(QWidget& frame, AppServices& services, SharedState& shared,
                     OpenInNewWindow openInNewWindow);
    ~AssistantDialogs() override;

    // Hands an item to the item download dialog: listIndex -1 with the address given, or the
    // entry of the batch list; for that item alone or the batch from it on.
    void OpenItemBatch(int listIndex, RunScope scope, const QString& address);
    // Hands the history list's entry listIndex alone, or the whole list, to the history batch
    // dialog.
    void OpenHistoryBatch(int listIndex, RunScope scope);
    // "下载店铺": the shop list, prepared afresh; the history list goes.
    void OpenShopList();
    // "历史宝贝": the history list, prepared afresh; the shop list gives the batch list up to it.
    void OpenHistoryList();
    // "查看数据包": the package view, made once and brought to the front.
    void OpenPackageView();

    const ItemDownloadRequest& LastItemRequest() const { return m_itemRequest; }
    // The history batch dialog while it is open; null otherwise.
    CHistoryBatchDlg* HistoryBatch() const;

private:
    // The list dialog whose list the batch list holds.
    enum class ListOwner
    {
        None,
        Shop,
        History,
    };
    // False, and the seller told, while the other list's batch downloads.
    bool TakeBatchListOver(ListOwner wanted);

    ItemDownloadContext DownloadContext();
    PackageLayout DataPackageLayout() const;

    QWidget& m_frame;
    AppServices& m_services;
    SharedState& m_shared;
    OpenInNewWindow m_openInNewWindow;
    ItemDownloadRequest m_itemRequest;
    ListOwner m_listOwner{ListOwner::None};
    QPointer<CItemBatchDlg> m_itemBatchDlg;       // forgotten when the dialog is closed
    QPointer<CShopListDlg> m_shopListDlg;         // forgotten when the dialog is closed
    QPointer<CHistoryListDlg> m_historyListDlg;   // forgotten when the dialog is closed
    QPointer<CHistoryBatchDlg> m_historyBatchDlg; // forgotten when the dialog is closed
    QPointer<CPackageViewDlg> m_packageViewDlg;   // kept when closed: it only hides
};
