#include "BatchListTable.h"

#include "batch/BatchList.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QHeaderView>

namespace {

const QString Downloaded = QStringLiteral("已下载");

} // namespace

BatchListTable::BatchListTable(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("宝贝名称"), QStringLiteral("状态")});
    horizontalHeader()->resizeSection(0, 500);
    horizontalHeader()->resizeSection(1, 200);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void BatchListTable::AddRow(const BatchEntry& entry)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(QtCodePage::FromGbk(entry.Title)));
    setItem(row, 1,
            new QTableWidgetItem(entry.State == BatchEntry::Downloaded ? Downloaded : QString()));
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
