#pragma once

#include <QDialog>

class AddressNavigator;
class CFolderTreeCtrl;
class QTreeWidgetItem;

// The favorites as a tree in a window of its own (toolbar "收藏"): choosing a shortcut opens its
// address in the active browser window (a new one when none is open). One window for the whole
// run: closing it only hides it, and its tree is read folder by folder as it is opened.
class CFavoritesTreeDlg : public QDialog
{
    Q_OBJECT

public:
    CFavoritesTreeDlg(const QString& rootFolder, AddressNavigator& navigator,
                      QWidget* parent = nullptr);

    CFolderTreeCtrl& Tree() const { return *m_tree; }
    QString SelectedPath() const { return m_selectedPath; }

    // What choosing an item does: a ".url" shortcut opens its address.
    void OnSelectionChanged(QTreeWidgetItem* item);

private:
    CFolderTreeCtrl* m_tree;
    AddressNavigator& m_navigator;
    QString m_selectedPath;
};
