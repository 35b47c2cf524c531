#pragma once

#include <QFileIconProvider>
#include <QTreeWidget>

// A tree of a folder (or of every drive) with the desktop's icons: folders first, then files
// when asked, each sorted ignoring case. Folders are read when they are expanded and forgotten
// when they are collapsed, so the next expansion reads the disk anew; a folder that holds
// anything shows as expandable before it is read.
class CFolderTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CFolderTreeCtrl(QWidget* parent = nullptr);

    // Shows the tree of root (every drive when root is empty), root collapsed with its children
    // read. False when no item can be made.
    bool DisplayTree(const QString& root, bool showFiles);

    // The item's path: the item texts from the top down joined by separators (the top item's
    // text is the whole root path).
    QString ItemPath(const QTreeWidgetItem* item) const;

private:
    QTreeWidgetItem* InsertItem(QTreeWidgetItem* parent, const QString& path, const QString& text);
    void AddChildren(QTreeWidgetItem* item);
    void AddPlaceholder(QTreeWidgetItem* item);
    void OnExpanded(QTreeWidgetItem* item);
    void OnCollapsed(QTreeWidgetItem* item);

    QFileIconProvider m_icons;
    QString m_root;
    bool m_showFiles{false};
};
