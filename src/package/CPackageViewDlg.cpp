/*
 * Shows the data package as a table, keeps it up to date and lets the seller change it. Rows go
 * from the table model through a filter to the view, so a line of the view must be mapped back
 * before its entry is looked up. A timer runs while the window shows and has the model look for
 * changes. Changes of titles and prices, and their undoing, name rows by file, row and digest, and
 * end in Settle, which reports a refusal, reads the package again and restores the selection.
 * Removal takes its own path, because it leaves no selection to restore.
 */
#include "CPackageViewDlg.h"

#include "PackagePriceDialog.h"
#include "PackageReplaceDialog.h"
#include "PackageRowFilter.h"
#include "PackageRowRemoval.h"
#include "PackageTableModel.h"
#include "platform/FolderLock.h"
#include "platform/QtCodePage.h"
#include "uisupport/LocalPath.h"
#include "uisupport/UserPrompts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace {

// Widths of the columns beside the thumbnail, in the table's order; the problems take the rest.
constexpr int ColumnWidths[] = {300, 80, 76, 90, 48, 40, 64};

// Puts all the files into one message, by display name and separated by commas.
QString NotWrittenText(const std::vector<std::string>& files)
{
    QStringList names;
    for (const std::string& file : files)
        names.append(QString::fromStdString(PackageLayout::DisplayName(file)));
    return QStringLiteral("无法写入%1,其中的宝贝没有删除").arg(names.join(QStringLiteral(",")));
}

// The digest goes with the position, so a change can tell whether the row is still the one that
// was read.
PackageRowPick PickOf(const PackageEntry& entry)
{
    return PackageRowPick{PackageRowRef{entry.File, entry.Row}, entry.Digest};
}

} // namespace

// The rows' table, which tells whether a title is being typed in it.
class PackageTableView : public QTableView
{
public:
    using QTableView::QTableView;
    // state() is protected in the Qt view, so only a subclass can ask it.
    bool Editing() const { return state() == EditingState; }
};

// m_edit is built from the member m_layout, as the parameter has been moved from by then. This
// relies on m_layout being declared before m_edit in the class.
CPackageViewDlg::CPackageViewDlg(PackageLayout layout, QWidget* parent)
    : QDialog(parent), m_layout(std::move(layout)),
      m_edit(m_layout, PackageRowEdit::UndoFiles::Keep)
{
    setWindowTitle(QStringLiteral("查看数据包"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1000, 560);

    m_model = new PackageTableModel(m_layout, this);
    m_filter = new PackageRowFilter(this);
    m_filter->setSourceModel(m_model);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("SummaryText"));
    auto* find = new QLineEdit(this);
    find->setObjectName(QStringLiteral("FindTitle"));
    find->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(QStringLiteral("查找宝贝名称:"), this);
    findLabel->setBuddy(find);
    auto* onlyProblems = new QCheckBox(QStringLiteral("只显示有问题的宝贝"), this);
    onlyProblems->setObjectName(QStringLiteral("OnlyProblems"));
    connect(find, &QLineEdit::textChanged, m_filter, &PackageRowFilter::FindTitle);
    connect(onlyProblems, &QCheckBox::toggled, m_filter, &PackageRowFilter::ShowOnlyProblems);

    m_table = new PackageTableView(this);
    m_table->setModel(m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only a title can be edited (the model says which cells): by a double click, or F2.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->setWordWrap(false);
    m_table->setIconSize(QSize(PackageTableModel::ThumbnailSize, PackageTableModel::ThumbnailSize));
    m_table->verticalHeader()->hide();
    // Every line is as high as a thumbnail: nothing is measured row by row.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(PackageTableModel::ThumbnailSize + 4);
    QHeaderView* columns = m_table->horizontalHeader();
    columns->resizeSection(PackageTableModel::Picture, PackageTableModel::ThumbnailSize + 8);
    // The first width belongs to the title column, so the index is shifted by Title. A column
    // added before Problems needs a width of its own in the array.
    for (int column = PackageTableModel::Title; column < PackageTableModel::Problems; ++column)
        columns->resizeSection(column, ColumnWidths[column - PackageTableModel::Title]);
    columns->setStretchLastSection(true);
    // The view gets its selection model from setModel, so this connection has to come after it;
    // setting another model later would leave the connection on the old one.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPackageViewDlg::EnableButtons);
    // The row is the source model's own, so it needs no mapping. The pick is taken now and copied
    // into the queued call, because a refresh in between could put another entry at this row
    // number.
    connect(m_model, &PackageTableModel::TitleEdited, this, [this](int row, const QString& title) {
        const PackageEntry& entry = m_model->Entry(row);
        if (title == QtCodePage::FromGbk(entry.Title))
            return;
        // Changed once the editor has closed: the change lays the table out afresh.
        QMetaObject::invokeMethod(
            this, [this, pick = PickOf(entry), title] { SetTitle(pick, title); },
            Qt::QueuedConnection);
    });

    // Makes the buttons that change the package. They start disabled and EnableButtons decides
    // about them later; the folder and close buttons are made apart from these and stay enabled.
    const auto button = [this](const QString& text, const char* name,
                               void (CPackageViewDlg::*act)()) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setEnabled(false);
        connect(made, &QPushButton::clicked, this, act);
        return made;
    };
    m_remove = button(QStringLiteral("删除选中的宝贝"), "RemoveSelected",
                      &CPackageViewDlg::RemoveSelected);
    m_editTitle = button(QStringLiteral("修改标题"), "EditTitle", &CPackageViewDlg::EditTitle);
    m_replace = button(QStringLiteral("替换标题中的文字"), "ReplaceInTitles",
                       &CPackageViewDlg::ReplaceInTitles);
    m_changePrices =
        button(QStringLiteral("修改价格"), "ChangePrices", &CPackageViewDlg::ChangePrices);
    m_undo = button(QStringLiteral("撤销"), "UndoChange", &CPackageViewDlg::UndoChange);
    auto* openFolder = new QPushButton(QStringLiteral("打开数据包所在文件夹"), this);
    connect(openFolder, &QPushButton::clicked, this,
            [this] { LocalPath::OpenFolder(m_layout.PackageFolder()); });
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(find, 1);
    findRow->addWidget(onlyProblems);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* change : {m_remove, m_editTitle, m_replace, m_changePrices, m_undo})
        buttons->addWidget(change);
    buttons->addWidget(openFolder);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_summary);
    page->addLayout(findRow);
    page->addWidget(m_table, 1);
    page->addLayout(buttons);

    // Only the interval is set here: the timer starts when the window is shown and stops when it
    // is hidden, so a hidden window doesn't poll.
    m_follow.setInterval(FollowIntervalMs);
    connect(&m_follow, &QTimer::timeout, this, [this] { Follow(false); });
}

QTableView& CPackageViewDlg::Table() const
{
    return *m_table;
}

QString CPackageViewDlg::SummaryText() const
{
    return m_summary->text();
}

void CPackageViewDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The full read comes first, so the table is current at once instead of after the first
    // interval.
    Follow(true);
    m_follow.start();
}

// The files kept to take the last change back go with the window.
void CPackageViewDlg::hideEvent(QHideEvent* event)
{
    m_follow.stop();
    // Forgetting comes before EnableButtons, which asks CanUndo to set the undo button.
    m_edit.Forget();
    EnableButtons();
    QDialog::hideEvent(event);
}

// Pictures may have come or gone without the package files changing: a window shown again reads
// everything.
//
// A title being typed is not laid out afresh under the seller's hands: the table follows the
// package again once the editor has closed, and the change is checked against the row as it was
// read.
void CPackageViewDlg::Follow(bool everything)
{
    if (m_table->Editing())
        return;
    // When Refresh returns false, the summary and the buttons are left as they are.
    if (m_model->Refresh(everything)) {
        ShowSummary();
        EnableButtons();
    }
}

// The numbers come from the review of the whole package, so a title search or the problems filter
// doesn't change them.
void CPackageViewDlg::ShowSummary()
{
    const PackageReview& review = m_model->Review();
    QString text = QStringLiteral("数据包中有%1个宝贝(%2个文件),其中%3个有问题")
                       .arg(review.Entries().size())
                       .arg(review.FileCount())
                       .arg(review.RowsWithProblems());
    // The part about unreadable files is added only when there are some.
    if (!review.UnreadableFiles().empty())
        text += QStringLiteral(",%1个文件无法读取").arg(review.UnreadableFiles().size());
    m_summary->setText(text);
}

// With no row selected, only replacing and undoing can be enabled; with one, editing the title as
// well; with three, removing and pricing but not editing. Replacing depends on the model's rows,
// not on the selection or the filter, since without a selection it works on the whole package.
void CPackageViewDlg::EnableButtons()
{
    const auto selected = m_table->selectionModel()->selectedRows().size();
    m_remove->setEnabled(selected > 0);
    m_editTitle->setEnabled(selected == 1);
    m_changePrices->setEnabled(selected > 0);
    m_replace->setEnabled(m_model->rowCount() > 0);
    m_undo->setEnabled(m_edit.CanUndo());
}

// Asked first: a download that holds the folder would refuse the change anyway, and the seller
// need not type what cannot be done.
bool CPackageViewDlg::FolderFree(const QString& busy)
{
    // The probe lives no longer than this if statement. True therefore means only that the folder
    // was free at that moment: a download may start while a dialog is open, and the change itself
    // can still come back as busy.
    if (FolderLock probe(m_layout.DownloadLockPath()); !probe.Take()) {
        UserPrompts::Message(this, busy);
        return false;
    }
    return true;
}

// Without a selection, allWhenNone takes the entries from the review, so rows hidden by the filter
// are included. With a selection, just those rows are returned, and they are not checked for being
// cut short.
std::vector<PackageRowPick> CPackageViewDlg::SelectedRows(bool allWhenNone) const
{
    std::vector<PackageRowPick> rows;
    const QModelIndexList lines = m_table->selectionModel()->selectedRows();
    if (lines.isEmpty() && allWhenNone) {
        // A row cut short holds no title to change.
        for (const PackageEntry& entry : m_model->Review().Entries()) {
            if (!(entry.Problems & PackageProblem::NotWhole))
                rows.push_back(PickOf(entry));
        }
    }
    for (const QModelIndex& line : lines)
        rows.push_back(PickOf(m_model->Entry(m_filter->mapToSource(line).row())));
    return rows;
}

void CPackageViewDlg::Settle(const PackageRowEdit::Result& result,
                             PackageEditRefusal::Change change)
{
    // Noted before the message and the reading, as files and row numbers: a refresh lays the table
    // out afresh, and model indexes would not survive that.
    std::vector<PackageRowRef> selected;
    for (const PackageRowPick& pick : SelectedRows(false))
        selected.push_back(pick.Row);
    if (const QString refusal = PackageEditRefusal::Text(result, change); !refusal.isEmpty())
        UserPrompts::Message(this, refusal);
    // Reads everything whether the change was made or refused, since a refusal can mean that the
    // table no longer matches the package.
    Follow(true);
    Select(selected);
    // Needed even after Follow, which skips the buttons when nothing was refreshed; whether there
    // is something to undo may have changed all the same.
    EnableButtons();
}

// The rows are where they were: a change of titles or prices moves none of them.
void CPackageViewDlg::Select(const std::vector<PackageRowRef>& rows)
{
    const std::set<PackageRowRef> chosen(rows.begin(), rows.end());
    QItemSelection selection;
    // Goes through the lines the filter lets through, so a row whose new title no longer matches
    // the search is not selected again.
    for (int line = 0; line < m_filter->rowCount(); ++line) {
        const QModelIndex first = m_filter->index(line, 0);
        const PackageEntry& entry = m_model->Entry(m_filter->mapToSource(first).row());
        // The range spans all columns because selectedRows() reports a row only when every column
        // of it is selected.
        if (chosen.count(PackageRowRef{entry.File, entry.Row}))
            selection.select(first, m_filter->index(line, PackageTableModel::ColumnCount - 1));
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell to the first chosen line without disturbing the selection
    // just made.
    if (!selection.isEmpty())
        m_table->selectionModel()->setCurrentIndex(selection.indexes().front(),
                                                   QItemSelectionModel::NoUpdate);
}

void CPackageViewDlg::EditTitle()
{
    // Asking for the title column gives the index of the very cell the editor has to open in. The
    // count is checked again because the method can be called without the button.
    const QModelIndexList lines = m_table->selectionModel()->selectedRows(PackageTableModel::Title);
    if (lines.size() != 1)
        return;
    m_table->selectionModel()->setCurrentIndex(lines.front(), QItemSelectionModel::NoUpdate);
    m_table->edit(lines.front());
}

// Reached from the event loop after the editor closes. The title is passed as UTF-8, which is what
// toStdString gives.
void CPackageViewDlg::SetTitle(const PackageRowPick& row, const QString& title)
{
    Settle(m_edit.SetTitle(row, title.toStdString()), PackageEditRefusal::Change::Title);
}

// Works in two steps: PlanReplace finds which titles would change, so the seller can be asked with
// a real number, and Replace then runs with the same texts and rows. Cancelling either dialog ends
// it before Replace is called.
void CPackageViewDlg::ReplaceInTitles()
{
    if (!FolderFree(QtCodePage::FromGbk(PackageRowEdit::FolderBusyText())))
        return;
    // The dialog gets 0 when nothing is selected, the case in which the whole package is meant.
    PackageReplaceDialog dialog(static_cast<int>(m_table->selectionModel()->selectedRows().size()),
                                this);
    if (UserPrompts::Exec(dialog) != QDialog::Accepted)
        return;
    // Collected after the dialog closes, because the timer may have refreshed the table while it
    // was open.
    const std::vector<PackageRowPick> rows = SelectedRows(true);
    const std::string find = dialog.FindText().toStdString();
    const std::string replacement = dialog.Replacement().toStdString();
    const PackageRowEdit::Result plan = m_edit.PlanReplace(find, replacement, rows);
    if (plan.Status != PackageRowEdit::Outcome::Changed) {
        Settle(plan, PackageEditRefusal::Change::Replace);
        return;
    }
    // No title contains the text: nothing was changed, so there is no need to go through Settle.
    if (plan.Changes.empty()) {
        UserPrompts::Message(this,
                             QStringLiteral("没有宝贝的标题含有\"%1\"").arg(dialog.FindText()));
        return;
    }
    if (!UserPrompts::Ask(this,
                          QStringLiteral("将修改%1个宝贝的标题,确定吗?").arg(plan.Changes.size())))
        return;
    Settle(m_edit.Replace(find, replacement, rows), PackageEditRefusal::Change::Replace);
}

void CPackageViewDlg::ChangePrices()
{
    // Taken before the dialog opens, so the prices go to the rows counted in it, even if the
    // selection changes meanwhile. With no rows the method ends before the folder is probed.
    const std::vector<PackageRowPick> rows = SelectedRows(false);
    if (rows.empty() || !FolderFree(QtCodePage::FromGbk(PackageRowEdit::FolderBusyText())))
        return;
    PackagePriceDialog dialog(static_cast<int>(rows.size()), this);
    if (UserPrompts::Exec(dialog) != QDialog::Accepted)
        return;
    Settle(m_edit.SetPrices(dialog.Change(), rows), PackageEditRefusal::Change::Price);
}

void CPackageViewDlg::UndoChange()
{
    // An undo can be refused like any other change, so it is reported and followed by a fresh
    // reading in the same way.
    Settle(m_edit.Undo(), PackageEditRefusal::Change::Undo);
}

// Checks in order that rows are selected, that the folder is free and that the seller agrees; only
// then is the package touched.
void CPackageViewDlg::RemoveSelected()
{
    std::vector<PackageRowRef> rows;
    for (const QModelIndex& line : m_table->selectionModel()->selectedRows()) {
        const PackageEntry& entry = m_model->Entry(m_filter->mapToSource(line).row());
        rows.push_back(PackageRowRef{entry.File, entry.Row});
    }
    if (rows.empty())
        return;
    const QString busy = QtCodePage::FromGbk(PackageRowRemoval::FolderBusyText());
    if (!FolderFree(busy))
        return;
    if (!UserPrompts::Ask(this,
                          QStringLiteral("确定要从数据包中删除选中的%1个宝贝吗?").arg(rows.size())))
        return;
    // The folder may have been taken while the question was open, so a busy result is handled here
    // again, with the same text as before.
    const PackageRowRemoval::Result result = PackageRowRemoval(m_layout).Remove(rows);
    switch (result.Status) {
    case PackageRowRemoval::Outcome::Removed:
        break;
    case PackageRowRemoval::Outcome::FolderBusy:
        UserPrompts::Message(this, busy);
        break;
    case PackageRowRemoval::Outcome::NoSuchRow:
        UserPrompts::Message(this, QStringLiteral("数据包已经改变,请重新选择要删除的宝贝"));
        break;
    case PackageRowRemoval::Outcome::NotWritten:
        UserPrompts::Message(this, NotWrittenText(result.Named));
        break;
    }
    // Cleared whatever the outcome, and not restored as in Settle: once row 3 of a file is gone,
    // the number 3 may stand for the row that followed it, and selecting by number would pick the
    // wrong one.
    m_table->clearSelection();
    Follow(true);
}
