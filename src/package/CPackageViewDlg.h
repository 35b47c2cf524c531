#pragma once

#include "PackageEditRefusal.h"
#include "PackageLayout.h"
#include "PackageRowEdit.h"

#include <QDialog>
#include <QTimer>

class PackageRowFilter;
class PackageTableView;
class PackageTableModel;
class QLabel;
class QPushButton;
class QTableView;

// "查看数据包": every row of the folder's data package with its main picture and its problems,
// following the package while a download fills it. Rows chosen can be taken out of the package,
// their titles and prices changed, and the last change taken back while the window shows.
// Made once; closing only hides it.
class CPackageViewDlg : public QDialog
{
    Q_OBJECT

public:
    // How often a shown window looks whether the package changed.
    static constexpr int FollowIntervalMs = 1000;

    explicit CPackageViewDlg(PackageLayout layout, QWidget* parent = nullptr);

    QTableView& Table() const;
    QString SummaryText() const;
    // Takes the selected rows out of the package, after the seller confirms it.
    void RemoveSelected();
    // Opens the title editor of the selected row.
    void EditTitle();
    // Replaces a text in the titles of the selected rows, or of all rows when none is selected,
    // after the seller confirms how many titles change.
    void ReplaceInTitles();
    // Changes the prices of the selected rows as the seller asks in the price dialog.
    void ChangePrices();
    // Takes the last change back.
    void UndoChange();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Follow(bool everything);
    void ShowSummary();
    void EnableButtons();
    // False, after telling the seller, while a download holds the folder.
    bool FolderFree(const QString& busy);
    void SetTitle(const PackageRowPick& row, const QString& title);
    // The selected rows as the window read them; all rows of the package when asked and none is
    // selected.
    std::vector<PackageRowPick> SelectedRows(bool allWhenNone) const;
    // Tells a change that was not made, reads the package again and selects the rows that were.
    void Settle(const PackageRowEdit::Result& result, PackageEditRefusal::Change change);
    void Select(const std::vector<PackageRowRef>& rows);

    PackageLayout m_layout;
    PackageRowEdit m_edit;
    PackageTableModel* m_model{nullptr};
    PackageRowFilter* m_filter{nullptr};
    QLabel* m_summary{nullptr};
    PackageTableView* m_table{nullptr};
    QPushButton* m_remove{nullptr};
    QPushButton* m_editTitle{nullptr};
    QPushButton* m_replace{nullptr};
    QPushButton* m_changePrices{nullptr};
    QPushButton* m_undo{nullptr};
    QTimer m_follow;
};
