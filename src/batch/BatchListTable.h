#pragma once

#include <QTableWidget>

struct BatchEntry;

// The list view of a list dialog: a report of the batch list's entries, row k for entry k, with
// the columns "宝贝名称" (500 pixels) and "状态" (200 pixels), grid lines and whole-row selection.
// "已下载" in the second column marks an entry downloaded.
class BatchListTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit BatchListTable(QWidget* parent = nullptr);

    // A row for the entry, after the last one.
    void AddRow(const BatchEntry& entry);
    void MarkRowDownloaded(int row);
    // The first selected row; -1 when none is, and the seller is told to select one.
    int SelectedRow();
};
