#pragma once

#include <QDialog>

class CFolderTreeCtrl;
class QTreeWidgetItem;

// "整理收藏夹": the favorites folder as a tree with its shortcuts, and buttons to make a folder,
// rename, move an entry into a folder and delete. The favorites menu is not rebuilt afterwards;
// "刷新" does that.
class COrganizeFavoritesDlg : public QDialog
{
    Q_OBJECT

public:
    COrganizeFavoritesDlg(const QString& folder, QWidget* parent = nullptr);

    CFolderTreeCtrl& Tree() const { return *m_tree; }

private:
    // The favorites folder read anew, its top open.
    void ShowTree();
    // The chosen entry; null (and a word to the user) when none is chosen or it is the top.
    QTreeWidgetItem* ChosenEntry();
    // The folder a new folder goes in: the chosen folder, the chosen file's folder, or the top.
    QTreeWidgetItem* ChosenFolderItem() const;
    bool IsFolderItem(const QTreeWidgetItem* item) const;
    // Reads the folder of item anew, keeping it open.
    void Reread(QTreeWidgetItem* folderItem);
    QString AskName(const QString& title, const QString& name);
    void Refuse(const QString& text);

    void OnNewFolder();
    void OnRename();
    void OnMove();
    void OnDelete();

    CFolderTreeCtrl* m_tree;
    QString m_folder;
};
