/*
 * Supplies the building blocks of a list dialog, which a derived constructor assembles in order:
 * the sync buttons bring in the flow, the count label and the list follow, and
 * PlaceBrowserAndWiden comes last because it moves or measures them. From then on the flow writes
 * status, rows and messages through the view methods. The seller's clicks go either to the flow,
 * to a download signal or to a view dialog for the selected entry.
 */
#include "CListDlg.h"

#include "batch/BatchList.h"
#include "batch/BatchListTable.h"
#include "batch/CBrowserDlg.h"
#include "batch/ListFlow.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QLabel>
#include <QPushButton>
#include <QWebEngineView>

namespace {

// The hidden browser is 6 by 6 dialog units.
constexpr int BrowserUnits = 6;

} // namespace

CListDlg::CListDlg(BatchList& batch, WebProfile& web, const QString& title, SharedIds ids,
                   QWidget* parent)
    : TemplateDialog(parent), m_batch(batch), m_web(web), m_ids(ids),
      m_browser(new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden))
{
    // Closing destroys the dialog, while hiding keeps it and its list.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(title);
}

void CListDlg::PrepareList()
{
    m_flow->PrepareList();
}

void CListDlg::AddStatusLine(const QRect& place)
{
    auto* status = Add(m_ids.Status, new QLabel(QStringLiteral("请稍候......"), this), place);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CListDlg::AddSyncButtons(ListFlow& flow, const QString& syncText, int x, int y)
{
    // PrepareList and OnViewItem use this pointer unchecked, so neither may run earlier. The
    // derived dialog owns the flow and destroys it before the buttons go; as the flow is the
    // receiver, Qt then removes these connections.
    m_flow = &flow;
    connect(AddButton(m_ids.Sync, syncText, Units(x, y, 70, 15)), &QPushButton::clicked, &flow,
            &ListFlow::OnSync);
    connect(AddButton(m_ids.Pause, QStringLiteral("暂停搜索"), Units(x + 75, y, 55, 15)),
            &QPushButton::clicked, &flow, &ListFlow::OnPause);
    connect(AddButton(m_ids.Continue, QStringLiteral("继续搜索"), Units(x + 135, y, 55, 15)),
            &QPushButton::clicked, &flow, &ListFlow::OnContinue);
}

void CListDlg::AddListedCount(const QRect& place)
{
    m_listedCount = new QLabel(this);
    m_listedCount->setGeometry(place);
    m_listedCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CListDlg::AddList(const QRect& place)
{
    m_list = Add(m_ids.List, new BatchListTable(this), place);
}

void CListDlg::AddDownloadButtons(int y)
{
    // The whole batch starts at row 0 whatever is selected; only the single download looks at the
    // selection.
    connect(AddButton(m_ids.BatchDownload, QStringLiteral("批量下载"), Units(7, y, 60, 15)),
            &QPushButton::clicked, this, [this] { emit DownloadRequested(0, RunScope::Batch); });
    connect(AddButton(m_ids.DownloadCurrent, QStringLiteral("下载当前宝贝"), Units(72, y, 70, 15)),
            &QPushButton::clicked, this, &CListDlg::OnDownloadCurrent);
    connect(AddButton(m_ids.ViewItem, QStringLiteral("查看宝贝"), Units(147, y, 60, 15)),
            &QPushButton::clicked, this, &CListDlg::OnViewItem);
}

QPushButton* CListDlg::AddButton(int id, const QString& text, const QRect& place)
{
    auto* button = Add(id, new QPushButton(text, this), place);
    // Buttons in a QDialog are auto-default, so Enter in a page or address box would otherwise
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

int CListDlg::PlaceBrowserAndWiden(int templateWidth, int templateHeight)
{
    QWidget* browser = m_browser->View();
    // One dialog unit stays free at the right and bottom: in a template of 435 by 252 the browser
    // starts at (428, 245) and ends at (434, 251).
    Add(m_ids.HiddenBrowser, browser,
        Units(templateWidth - BrowserUnits - 1, templateHeight - BrowserUnits - 1, BrowserUnits,
              BrowserUnits));
    browser->hide();
    const int growth = m_list->WidenToShowBothColumns();
    // Both were placed for the template's original width, so they shift by the pixels the list
    // gained.
    for (QWidget* atRightEdge : {static_cast<QWidget*>(m_listedCount), browser})
        atRightEdge->move(atRightEdge->pos() + QPoint(growth, 0));
    m_browser->LoadBlankPage();
    return growth;
}

int CListDlg::SelectedRow()
{
    const int row = m_list->SelectedRow();
    // One comparison covers both cases: -1 becomes the largest size_t and fails it, and so does a
    // row past the last entry. With 3 entries, row 2 passes and row 3 gives -1.
    return static_cast<std::size_t>(row) < m_batch.Size() ? row : -1;
}

void CListDlg::OnDownloadCurrent()
{
    const int row = SelectedRow();
    if (row >= 0)
        emit DownloadRequested(row, RunScope::SingleItem);
}

void CListDlg::OnViewItem()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    auto* view = new CBrowserDlg(m_web, this);
    view->SetAddress(QtCodePage::FromGbk(m_flow->ItemAddressOf(static_cast<std::size_t>(row))));
    UserPrompts::ExecAndDelete(view);
}

void CListDlg::ShowStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(m_ids.Status))->setText(QtCodePage::FromGbk(text));
}

void CListDlg::ClearRows()
{
    m_list->setRowCount(0);
}

void CListDlg::AddRow(const BatchEntry& entry)
{
    m_list->AddRow(entry);
}

void CListDlg::MarkRowDownloaded(int row)
{
    m_list->MarkRowDownloaded(row);
}

void CListDlg::ShowMessage(const std::string& text)
{
    UserPrompts::Message(this, QtCodePage::FromGbk(text));
}
