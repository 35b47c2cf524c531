#pragma once

#include "PackageLayout.h"

#include <QDialog>
#include <QTimer>

class PackageRowFilter;
class PackageTableModel;
class QLabel;
class QPushButton;
class QTableView;

// "查看数据包": every row of the folder's data package with its main picture and its problems,
// following the package while a download fills it. Rows chosen can be taken out of the package.
// Made once; closing only hides it.
class CPackageViewDlg : public QDialog
{
    Q_OBJECT

public:
    // How often a shown window looks whether the package changed.
    static constexpr int FollowIntervalMs = 1000;

    explicit CPackageViewDlg(PackageLayout layout, QWidget* parent = nullptr);

    QTableView& Table() const { return *m_table; }
    QString SummaryText() const;
    // Takes the selected rows out of the package, after the seller confirms it.
    void RemoveSelected();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Follow(bool everything);
    void ShowSummary();
    void EnableRemove();

    PackageLayout m_layout;
    PackageTableModel* m_model{nullptr};
    PackageRowFilter* m_filter{nullptr};
    QLabel* m_summary{nullptr};
    QTableView* m_table{nullptr};
    QPushButton* m_remove{nullptr};
    QTimer m_follow;
};
