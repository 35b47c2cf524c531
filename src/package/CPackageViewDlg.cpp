#include "CPackageViewDlg.h"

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

namespace {

// Widths of the columns beside the thumbnail, in the table's order; the problems take the rest.
constexpr int ColumnWidths[] = {300, 80, 76, 90, 48, 40, 64};

QString NotWrittenText(const std::vector<std::string>& files)
{
    QStringList names;
    for (const std::string& file : files)
        names.append(QString::fromStdString(PackageLayout::DisplayName(file)));
    return QStringLiteral("无法写入%1,其中的宝贝没有删除").arg(names.join(QStringLiteral(",")));
}

} // namespace

CPackageViewDlg::CPackageViewDlg(PackageLayout layout, QWidget* parent)
    : QDialog(parent), m_layout(std::move(layout))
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

    m_table = new QTableView(this);
    m_table->setModel(m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setIconSize(QSize(PackageTableModel::ThumbnailSize, PackageTableModel::ThumbnailSize));
    m_table->verticalHeader()->hide();
    // Every line is as high as a thumbnail: nothing is measured row by row.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(PackageTableModel::ThumbnailSize + 4);
    QHeaderView* columns = m_table->horizontalHeader();
    columns->resizeSection(PackageTableModel::Picture, PackageTableModel::ThumbnailSize + 8);
    for (int column = PackageTableModel::Title; column < PackageTableModel::Problems; ++column)
        columns->resizeSection(column, ColumnWidths[column - PackageTableModel::Title]);
    columns->setStretchLastSection(true);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CPackageViewDlg::EnableRemove);

    m_remove = new QPushButton(QStringLiteral("删除选中的宝贝"), this);
    m_remove->setObjectName(QStringLiteral("RemoveSelected"));
    m_remove->setEnabled(false);
    connect(m_remove, &QPushButton::clicked, this, &CPackageViewDlg::RemoveSelected);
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
    buttons->addWidget(m_remove);
    buttons->addWidget(openFolder);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_summary);
    page->addLayout(findRow);
    page->addWidget(m_table, 1);
    page->addLayout(buttons);

    m_follow.setInterval(FollowIntervalMs);
    connect(&m_follow, &QTimer::timeout, this, [this] { Follow(false); });
}

QString CPackageViewDlg::SummaryText() const
{
    return m_summary->text();
}

void CPackageViewDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Follow(true);
    m_follow.start();
}

void CPackageViewDlg::hideEvent(QHideEvent* event)
{
    m_follow.stop();
    QDialog::hideEvent(event);
}

// Pictures may have come or gone without the package files changing: a window shown again reads
// everything.
void CPackageViewDlg::Follow(bool everything)
{
    if (m_model->Refresh(everything))
        ShowSummary();
}

void CPackageViewDlg::ShowSummary()
{
    const PackageReview& review = m_model->Review();
    QString text = QStringLiteral("数据包中有%1个宝贝(%2个文件),其中%3个有问题")
                       .arg(review.Entries().size())
                       .arg(review.FileCount())
                       .arg(review.RowsWithProblems());
    if (!review.UnreadableFiles().empty())
        text += QStringLiteral(",%1个文件无法读取").arg(review.UnreadableFiles().size());
    m_summary->setText(text);
}

void CPackageViewDlg::EnableRemove()
{
    m_remove->setEnabled(m_table->selectionModel()->hasSelection());
}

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
    // Asked first: a download that holds the folder would refuse the removal anyway.
    if (FolderLock probe(m_layout.DownloadLockPath()); !probe.Take()) {
        UserPrompts::Message(this, busy);
        return;
    }
    if (!UserPrompts::Ask(this,
                          QStringLiteral("确定要从数据包中删除选中的%1个宝贝吗?").arg(rows.size())))
        return;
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
    m_table->clearSelection();
    Follow(true);
}
