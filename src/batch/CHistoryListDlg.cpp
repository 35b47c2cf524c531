/*
 * Joins the flow that lists the archived items to the window showing them: the flow drives
 * buttons, rows, page range and window size through the view methods, while the sync, pause and
 * continue buttons call back into the flow. Text is GBK on the flow's side and QString in the
 * widgets, converted at this border. The count line is derived from the table's rows and the last
 * button state, so it is refreshed after either changes.
 */
#include "CHistoryListDlg.h"

#include "batch/BatchList.h"
#include "batch/BatchListTable.h"
#include "batch/CSearchDlg.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The template's size in dialog units.
constexpr int TemplateWidth = 435;
constexpr int TemplateHeight = 252;

} // namespace

const QRect CHistoryListDlg::WaitingPlace(100, 100, 200, 67);
const QRect CHistoryListDlg::FullPlace(200, 200, 652, 442);

// The base reads context.Batch and m_context takes its copy before the body moves context away.
// The flow has to exist before CreateControls, which passes *m_flow to the sync buttons.
CHistoryListDlg::CHistoryListDlg(HistoryListContext context, WebProfile& web, QWidget* parent)
    : CListDlg(context.Batch, web, QStringLiteral("历史宝贝下载"), IdsOf<CHistoryListDlg>(),
               parent),
      m_context(context)
{
    m_flow = std::make_unique<HistoryListFlow>(std::move(context), Browser(), *this);
    CreateControls();
}

// The small window shows the status line alone.
void CHistoryListDlg::CreateControls()
{
    AddStatusLine(Units(7, 5, 421, 12));

    (new QLabel(QStringLiteral("页码:"), this))->setGeometry(Units(7, 25, 24, 10));
    (new QLabel(QStringLiteral("从"), this))->setGeometry(Units(32, 25, 10, 10));
    m_from = Add(FromEdit, new QLineEdit(this), Units(44, 23, 33, 13));
    (new QLabel(QStringLiteral("到"), this))->setGeometry(Units(81, 25, 10, 10));
    m_to = Add(ToEdit, new QLineEdit(this), Units(93, 23, 40, 13));
    AddSyncButtons(*m_flow, QStringLiteral("同步历史宝贝"), 143, 22);

    AddListedCount(Units(348, 24, 80, 12));
    ListedCount().setText(BatchListTable::ListedCountText(0, false));
    AddList(Units(7, 42, 421, 182));
    connect(&List(), &QTableWidget::cellDoubleClicked, this, &CHistoryListDlg::OnViewItem);

    AddDownloadButtons(230);
    connect(AddButton(SearchSimilarButton, QStringLiteral("搜索同类宝贝"), Units(212, 230, 70, 15)),
            &QPushButton::clicked, this, &CHistoryListDlg::OnSearchSimilar);

    // Comes after the list and the count label, which it moves or widens. A growth of 67 pixels
    // lengthens the status line by 67 and makes the full window 652 + 67 = 719 wide; the waiting
    // window keeps its width.
    const int growth = PlaceBrowserAndWiden(TemplateWidth, TemplateHeight);
    Control(StatusText)->resize(Control(StatusText)->size() + QSize(growth, 0));
    m_fullPlace.setWidth(m_fullPlace.width() + growth);
}

void CHistoryListDlg::OnSearchSimilar()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    auto* search = new CSearchDlg(m_context.Market, this);
    // Connected before the dialog runs, since the signal is emitted while the dialog is being
    // accepted.
    connect(search, &CSearchDlg::SearchRequested, this, &CHistoryListDlg::NewWindowRequested);
    search->SetSearchText(QtCodePage::FromGbk(m_context.Batch.At(row).Title));
    UserPrompts::ExecAndDelete(search);
}

// Syncing leaves only the pause button enabled. Paused enables all the others, and Ready does the
// same except for the continue button. m_paused must be set before the count line is rebuilt from
// it.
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
    ListedCount().setText(BatchListTable::ListedCountText(List().rowCount(), m_paused));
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
    emit NewWindowRequested(QtCodePage::FromGbk(address));
}

// The window goes once the flow that asked for it has returned.
void CHistoryListDlg::CloseWindow()
{
    // Queued, so the close runs from the event loop and not inside the caller's stack; Qt drops
    // the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CHistoryListDlg::ClearRows()
{
    CListDlg::ClearRows();
    ShowListedCount();
}

void CHistoryListDlg::AddRow(const BatchEntry& entry)
{
    // The row goes in first, because the count is read from the table.
    CListDlg::AddRow(entry);
    ShowListedCount();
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
