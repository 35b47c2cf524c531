/*
 * Appends one row per entry and reads back which row is selected, so a caller can use the row
 * number as its index into entries added in the same order. After that only the state cell
 * changes. One pair of width constants sets the columns and also gives the width the table must
 * have to show them.
 */
#include "BatchListTable.h"

#include "batch/BatchList.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace {

const QString Downloaded = QStringLiteral("已下载");
constexpr int TitleWidth = 500;
constexpr int StateWidth = 200;

} // namespace

BatchListTable::BatchListTable(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("宝贝名称"), QStringLiteral("状态")});
    horizontalHeader()->resizeSection(0, TitleWidth);
    horizontalHeader()->resizeSection(1, StateWidth);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QString BatchListTable::ListedCountText(int count, bool paused)
{
    const QString listed = QStringLiteral("已列出%1个宝贝").arg(count);
    return paused ? listed + QStringLiteral(",已暂停") : listed;
}

// A table 600 pixels wide, with a 17 pixel scroll bar and a 1 pixel frame, needs 500 + 200 + 17 +
// 2 = 719 and grows by 119; one already that wide returns 0 and is never narrowed.
int BatchListTable::WidenToShowBothColumns()
{
    const int needed = TitleWidth + StateWidth +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) +
                       2 * frameWidth();
    const int growth = std::max(0, needed - width());
    resize(width() + growth, height());
    return growth;
}

void BatchListTable::AddRow(const BatchEntry& entry)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(QtCodePage::FromGbk(entry.Title)));
    // The cell gets an item even when its text is empty, because MarkRowDownloaded writes only
    // into an item that exists.
    setItem(row, 1,
            new QTableWidgetItem(entry.State == EntryState::Downloaded ? Downloaded : QString()));
}

void BatchListTable::MarkRowDownloaded(int row)
{
    if (QTableWidgetItem* state = item(row, 1))
        state->setText(Downloaded);
}

int BatchListTable::SelectedRow()
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        UserPrompts::Message(this, QStringLiteral("请选中！"));
        return -1;
    }
    return selected.first()->row();
}
