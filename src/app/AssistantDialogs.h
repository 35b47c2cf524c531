#pragma once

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
    int SingleItem{0};
    QString Address;
};

// The assistant dialogs of the main window: the shop list, the history list, the two downloads
// and the package view. Each is made once and shown for every request; all but the package view
// are forgotten when they are closed. One list dialog at a time holds the batch list; a list hands
// its entries to its download, and the download tells the list what it got when it closes.
class AssistantDialogs : public QObject
{
    Q_OBJECT

public:
    using OpenInNewWindow = std::function<void(const QString& address)>;

    AssistantDialogs(QWidget& frame, AppServices& services, SharedState& shared,
                     OpenInNewWindow openInNewWindow);
    ~AssistantDialogs() override;

    // Hands an item to the item download dialog: listIndex -1 with the address given, or the
    // entry of the batch list; singleItem 1 for one item, 0 for the whole batch.
    void OpenItemBatch(int listIndex, int singleItem, const QString& address);
    // Hands the history list's entry listIndex (singleItem 1), or the whole list (singleItem 0),
    // to the history batch dialog.
    void OpenHistoryBatch(int listIndex, int singleItem);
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
    bool RefusedWhileTheOtherListDownloads(ListOwner wanted);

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
