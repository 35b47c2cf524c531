#pragma once

#include <QTableWidget>

struct BatchEntry;

// The list view of a list dialog: a report of the batch list's entries, row k for entry k, with
// the columns "宝贝名称" (500 pixels) and "状态" (200 pixels), grid lines and whole-row selection.
// "已下载" in the second column marks an entry downloaded. Wide enough for both columns beside a
// vertical scroll bar, so that the list never scrolls sideways.
class BatchListTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit BatchListTable(QWidget* parent = nullptr);

    // The line over a list dialog's list: "已列出N个宝贝", and ",已暂停" after it while the seller
    // has paused a list that has not ended.
    static QString ListedCountText(int count, bool paused);

    // Widens the table, once it is placed, to show both columns and a vertical scroll bar; returns
    // the pixels it grew by, for the dialog to grow by as well.
    int WidenToShowBothColumns();

    // A row for the entry, after the last one.
    void AddRow(const BatchEntry& entry);
    void MarkRowDownloaded(int row);
    // The first selected row; -1 when none is, and the seller is told to select one.
    int SelectedRow();
};
