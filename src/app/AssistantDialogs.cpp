#include "app/AssistantDialogs.h"

#include "app/AppServices.h"
#include "app/SharedState.h"
#include "batch/CHistoryListDlg.h"
#include "batch/CShopListDlg.h"
#include "batch/ListFlow.h"
#include "package/CHistoryBatchDlg.h"
#include "package/CItemBatchDlg.h"
#include "package/CPackageViewDlg.h"
#include "platform/Timing.h"
#include "shell/TypedAddressHistory.h"
#include "uisupport/UserPrompts.h"

#include <QFile>

namespace {

// Shown in front of the other windows, ready for the seller.
void Present(QWidget& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace

AssistantDialogs::AssistantDialogs(QWidget& frame, AppServices& services, SharedState& shared,
                                   OpenInNewWindow openInNewWindow)
    : QObject(&frame), m_frame(frame), m_services(services), m_shared(shared),
      m_openInNewWindow(std::move(openInNewWindow))
{
}

AssistantDialogs::~AssistantDialogs() = default;

// The item download dialog takes the request over; the request is kept for whoever asks what
// was asked for last.
void AssistantDialogs::OpenItemBatch(int listIndex, RunScope scope, const QString& address)
{
    m_itemRequest = ItemDownloadRequest{listIndex, scope, address};
    if (!m_itemBatchDlg) {
        m_itemBatchDlg =
            new CItemBatchDlg(DownloadContext(), DataPackageLayout(), m_services.Web, &m_frame);
        // The shop list marks what the download got when the download dialog closes.
        connect(&m_itemBatchDlg->Flow(), &DownloadRun::MarkDownloaded, this, [this] {
            if (m_shopListDlg)
                m_shopListDlg->Flow().OnMarkDownloaded();
        });
    }
    m_itemBatchDlg->SetRunTarget(listIndex, scope, address);
    Present(*m_itemBatchDlg);
}

void AssistantDialogs::OpenHistoryBatch(int listIndex, RunScope scope)
{
    if (!m_historyBatchDlg) {
        m_historyBatchDlg = new CHistoryBatchDlg(DownloadContext(), DataPackageLayout(), &m_frame);
        // The history list marks what the download got when the download dialog closes.
        connect(&m_historyBatchDlg->Flow(), &DownloadRun::MarkDownloaded, this, [this] {
            if (m_historyListDlg)
                m_historyListDlg->Flow().OnMarkDownloaded();
        });
    }
    m_historyBatchDlg->SetRunTarget(listIndex, scope);
    Present(*m_historyBatchDlg);
}

void AssistantDialogs::OpenShopList()
{
    if (!TakeBatchListOver(ListOwner::Shop))
        return;
    if (!m_shopListDlg) {
        QStringList typed;
        for (const std::string& address : TypedAddressHistory(m_services.UserProfile).Load())
            typed.append(QString::fromStdString(address));
        m_shopListDlg = new CShopListDlg(
            ShopListContext{{m_shared.Batch, m_services.Market, Timing::Real(), "."},
                            m_services.Network,
                            m_services.Transfers},
            m_services.Web, m_services.UserProfile, typed, &m_frame);
        connect(
            m_shopListDlg, &CListDlg::DownloadRequested, this,
            [this](int listIndex, RunScope scope) { OpenItemBatch(listIndex, scope, QString()); });
    }
    m_shopListDlg->PrepareList();
    Present(*m_shopListDlg);
}

// The history list shows itself once the archive has answered.
void AssistantDialogs::OpenHistoryList()
{
    if (!TakeBatchListOver(ListOwner::History))
        return;
    if (!m_historyListDlg) {
        m_historyListDlg = new CHistoryListDlg(
            HistoryListContext{m_shared.Batch, m_services.Market, Timing::Real(), "."},
            m_services.Web, &m_frame);
        connect(m_historyListDlg, &CListDlg::DownloadRequested, this,
                &AssistantDialogs::OpenHistoryBatch);
        connect(m_historyListDlg, &CHistoryListDlg::NewWindowRequested, this,
                [this](const QString& address) { m_openInNewWindow(address); });
    }
    m_historyListDlg->PrepareList();
    m_historyListDlg->raise();
    m_historyListDlg->activateWindow();
}

void AssistantDialogs::OpenPackageView()
{
    if (!m_packageViewDlg)
        m_packageViewDlg = new CPackageViewDlg(DataPackageLayout(), &m_frame);
    Present(*m_packageViewDlg);
}

// The list dialog wanted holds the batch list from now on, and the other one goes. While a
// download works through the batch list, the other list dialog would show the running batch's
// entries under its own title: it waits until the download is done.
bool AssistantDialogs::TakeBatchListOver(ListOwner wanted)
{
    if (m_shared.Batch.InRun() && m_listOwner != ListOwner::None && m_listOwner != wanted) {
        UserPrompts::Message(&m_frame, QString::fromUtf8(ListFlow::BatchInRunText));
        return false;
    }
    m_listOwner = wanted;
    QWidget* other = wanted == ListOwner::Shop ? static_cast<QWidget*>(m_historyListDlg)
                                               : static_cast<QWidget*>(m_shopListDlg);
    if (other)
        other->close();
    return true;
}

CHistoryBatchDlg* AssistantDialogs::HistoryBatch() const
{
    return m_historyBatchDlg;
}

ItemDownloadContext AssistantDialogs::DownloadContext()
{
    return m_shared.ContextFor(m_shared.Batch, m_services.Market, m_services.Network,
                               m_services.Transfers);
}

// The data package goes into the current directory; the application's own template serves when
// it has no "moban.csv".
PackageLayout AssistantDialogs::DataPackageLayout() const
{
    return PackageLayout(
        ".", QFile::encodeName(m_services.ApplicationFolder + QStringLiteral("/moban.csv"))
                 .toStdString());
}
