#include "CHistoryListDlg.h"

#include "batch/BatchList.h"
#include "batch/BatchListTable.h"
#include "batch/CBrowserDlg.h"
#include "batch/CSearchDlg.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

namespace {

constexpr int BrowserSize = 6;

} // namespace

const QRect CHistoryListDlg::WaitingPlace(100, 100, 200, 67);

CHistoryListDlg::CHistoryListDlg(HistoryListContext context, WebProfile& web,
                                 OpenInNewWindow openInNewWindow, QWidget* parent)
    : TemplateDialog(parent), m_context(context), m_web(web),
      m_openInNewWindow(std::move(openInNewWindow)),
      m_browser(new WebEngineBrowserControl(web, this, WebEngineBrowserControl::Role::Hidden))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("历史宝贝下载"));
    m_flow = std::make_unique<HistoryListFlow>(std::move(context), *m_browser, *this);
    CreateControls();
    m_browser->LoadBlankPage();
}

void CHistoryListDlg::PrepareList()
{
    m_flow->PrepareList();
}

// Laid out in pixels on the full window; the small window shows the status line alone.
void CHistoryListDlg::CreateControls()
{
    auto* status =
        Add(StatusText, new QLabel(QStringLiteral("请稍候......"), this), QRect(10, 8, 632, 22));
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    (new QLabel(QStringLiteral("页码:"), this))->setGeometry(10, 40, 36, 24);
    (new QLabel(QStringLiteral("从"), this))->setGeometry(48, 40, 16, 24);
    m_from = Add(FromEdit, new QLineEdit(this), QRect(66, 40, 50, 24));
    (new QLabel(QStringLiteral("到"), this))->setGeometry(122, 40, 16, 24);
    m_to = Add(ToEdit, new QLineEdit(this), QRect(140, 40, 60, 24));
    connect(AddButton(SyncButton, QStringLiteral("同步历史宝贝"), QRect(214, 38, 110, 28)),
            &QPushButton::clicked, m_flow.get(), &HistoryListFlow::OnSync);
    connect(AddButton(PauseButton, QStringLiteral("暂停搜索"), QRect(330, 38, 90, 28)),
            &QPushButton::clicked, m_flow.get(), &HistoryListFlow::OnPause);
    connect(AddButton(ContinueButton, QStringLiteral("继续搜索"), QRect(426, 38, 90, 28)),
            &QPushButton::clicked, m_flow.get(), &HistoryListFlow::OnContinue);

    m_listedCount = new QLabel(BatchListTable::ListedCountText(0, false), this);
    m_listedCount->setGeometry(522, 40, 120, 24);
    m_listedCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list = Add(ItemList, new BatchListTable(this), QRect(10, 74, 632, 318));
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CHistoryListDlg::OnViewItem);

    connect(AddButton(BatchDownloadButton, QStringLiteral("批量下载"), QRect(10, 402, 90, 28)),
            &QPushButton::clicked, this, [this] { emit BatchDownloadRequested(0, 0); });
    connect(
        AddButton(DownloadCurrentButton, QStringLiteral("下载当前宝贝"), QRect(106, 402, 110, 28)),
        &QPushButton::clicked, this, &CHistoryListDlg::OnDownloadCurrent);
    connect(AddButton(ViewItemButton, QStringLiteral("查看宝贝"), QRect(222, 402, 90, 28)),
            &QPushButton::clicked, this, &CHistoryListDlg::OnViewItem);
    connect(
        AddButton(SearchSimilarButton, QStringLiteral("搜索同类宝贝"), QRect(318, 402, 110, 28)),
        &QPushButton::clicked, this, &CHistoryListDlg::OnSearchSimilar);

    QWidget* browser = m_browser->View();
    Add(HiddenBrowser, browser,
        QRect(m_fullPlace.width() - BrowserSize - 2, m_fullPlace.height() - BrowserSize - 2,
              BrowserSize, BrowserSize));
    browser->hide();

    // The list shows both its columns; what stands at its right edge moves along.
    const int growth = m_list->WidenToShowBothColumns();
    for (QWidget* atRightEdge : {static_cast<QWidget*>(m_listedCount), browser})
        atRightEdge->move(atRightEdge->pos() + QPoint(growth, 0));
    Control(StatusText)->resize(Control(StatusText)->size() + QSize(growth, 0));
    m_fullPlace.setWidth(m_fullPlace.width() + growth);
}

QPushButton* CHistoryListDlg::AddButton(int id, const QString& text, const QRect& place)
{
    auto* button = Add(id, new QPushButton(text, this), place);
    button->setAutoDefault(false);
    return button;
}

int CHistoryListDlg::SelectedRow()
{
    const int row = m_list->SelectedRow();
    return static_cast<std::size_t>(row) < m_context.Batch.Size() ? row : -1;
}

void CHistoryListDlg::OnDownloadCurrent()
{
    const int row = SelectedRow();
    if (row >= 0)
        emit BatchDownloadRequested(row, 1);
}

// The archived item page of the id alone, without the picture part of the key.
void CHistoryListDlg::OnViewItem()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    auto* view = new CBrowserDlg(m_web, this);
    view->SetAddress(QtCodePage::FromGbk(m_flow->ItemAddressOf(static_cast<std::size_t>(row))));
    UserPrompts::ExecAndDelete(view);
}

void CHistoryListDlg::OnSearchSimilar()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    auto* search = new CSearchDlg(m_context.Market, m_openInNewWindow, this);
    search->SetSearchText(QtCodePage::FromGbk(m_context.Batch.At(row).Title));
    UserPrompts::ExecAndDelete(search);
}

void CHistoryListDlg::MarkDownloaded()
{
    m_flow->OnMarkDownloaded();
}

void CHistoryListDlg::ShowStatus(const std::string& text)
{
    static_cast<QLabel*>(Control(StatusText))->setText(QtCodePage::FromGbk(text));
}

void CHistoryListDlg::ShowButtons(Buttons state)
{
    const bool ready = state == Buttons::Ready;
    const bool paused = state == Buttons::Paused;
    for (int id : {ViewItemButton, SearchSimilarButton, DownloadCurrentButton, BatchDownloadButton})
        Control(id)->setEnabled(ready || paused);
    Control(SyncButton)->setEnabled(ready || paused);
    Control(PauseButton)->setEnabled(state == Buttons::Syncing);
    Control(ContinueButton)->setEnabled(paused);
    m_paused = paused;
    ShowListedCount();
}

void CHistoryListDlg::ShowListedCount()
{
    m_listedCount->setText(BatchListTable::ListedCountText(m_list->rowCount(), m_paused));
}

void CHistoryListDlg::Place(const QRect& place)
{
    move(place.topLeft());
    resize(place.size());
    show();
}

void CHistoryListDlg::ShowWaitingWindow()
{
    Place(WaitingPlace);
}

void CHistoryListDlg::ShowFullWindow()
{
    Place(m_fullPlace);
}

void CHistoryListDlg::HideWindow()
{
    hide();
}

void CHistoryListDlg::OpenLoginWindow(const std::string& address)
{
    m_openInNewWindow(QtCodePage::FromGbk(address));
}

// The window goes once the flow that asked for it has returned.
void CHistoryListDlg::CloseWindow()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CHistoryListDlg::ClearRows()
{
    m_list->setRowCount(0);
    ShowListedCount();
}

void CHistoryListDlg::AddRow(const BatchEntry& entry)
{
    m_list->AddRow(entry);
    ShowListedCount();
}

void CHistoryListDlg::MarkRowDownloaded(int row)
{
    m_list->MarkRowDownloaded(row);
}

void CHistoryListDlg::ShowMessage(const std::string& text)
{
    UserPrompts::Message(this, QtCodePage::FromGbk(text));
}

std::string CHistoryListDlg::FromText() const
{
    return QtCodePage::ToGbk(m_from->text());
}

std::string CHistoryListDlg::ToText() const
{
    return QtCodePage::ToGbk(m_to->text());
}

void CHistoryListDlg::SetRange(const std::string& from, const std::string& to)
{
    m_from->setText(QtCodePage::FromGbk(from));
    m_to->setText(QtCodePage::FromGbk(to));
}
