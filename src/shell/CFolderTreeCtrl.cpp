/*
 * Shows folders as a tree that is read from disk one level at a time. An unread folder holds a
 * single child without text, the placeholder, which makes it expandable; expanding swaps it for
 * the real entries, and collapsing deletes those and puts a placeholder back. Item pointers below
 * a folder therefore die when it is collapsed. Paths are not stored in the items but rebuilt from
 * their texts.
 */
#include "shell/CFolderTreeCtrl.h"

#include "shell/FolderEntries.h"
#include "shell/FolderTreeListing.h"
#include "uisupport/LocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An entry on disk has a name, so an empty text marks the placeholder.
bool IsPlaceholder(const QTreeWidgetItem* item)
{
    return item->text(0).isEmpty();
}

} // namespace

CFolderTreeCtrl::CFolderTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("1015"));
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTreeCtrl::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CFolderTreeCtrl::OnCollapsed);
}

bool CFolderTreeCtrl::DisplayTree(const QString& root, bool showFiles)
{
    // ItemPath relies on the item texts, so a text edited in place would no longer lead to its
    // file.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    clear();
    if (m_icons.icon(QFileInfo(QDir::rootPath())).isNull())
        return false;
    m_showFiles = showFiles;
    if (root.isEmpty()) {
        m_root.clear();
        const QFileInfoList drives = QDir::drives();
        if (drives.isEmpty())
            return false;
        // Drives are not read here: each gets a placeholder, whether or not it holds anything.
        for (const QFileInfo& drive : drives)
            AddPlaceholder(InsertItem(nullptr, drive.absoluteFilePath(), drive.absoluteFilePath()));
        return topLevelItemCount() > 0;
    }
    // A root "/home/fav" becomes "/home/fav/"; one that ends in a slash stays as it is.
    m_root = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    QTreeWidgetItem* top = InsertItem(nullptr, m_root, m_root);
    if (!top)
        return false;
    AddChildren(top);
    return true;
}

QString CFolderTreeCtrl::ItemPath(const QTreeWidgetItem* item) const
{
    std::string path;
    std::vector<const QTreeWidgetItem*> chain;
    // Walks up from the item but inserts at the front, so the chain runs from the top item down. A
    // null item gives an empty path.
    for (; item; item = item->parent())
        chain.insert(chain.begin(), item);
    for (const QTreeWidgetItem* link : chain)
        path = path.empty() ? LocalPath::ToBytes(link->text(0))
                            : FolderEntries::Join(path, LocalPath::ToBytes(link->text(0)));
    return LocalPath::FromBytes(path);
}

// No item for a path the desktop cannot describe (it is gone, for instance).
QTreeWidgetItem* CFolderTreeCtrl::InsertItem(QTreeWidgetItem* parent, const QString& path,
                                             const QString& text)
{
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    QIcon icon = m_icons.icon(info);
    if (info.isDir())
        icon.addPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setIcon(0, icon);
    return item;
}

void CFolderTreeCtrl::AddPlaceholder(QTreeWidgetItem* item)
{
    // InsertItem returns null for a path that is gone, and its result comes straight here.
    if (item)
        new QTreeWidgetItem(item);
}

void CFolderTreeCtrl::AddChildren(QTreeWidgetItem* item)
{
    const QString folder = ItemPath(item);
    FolderTreeListing listing;
    listing.Read(LocalPath::ToBytes(folder), m_showFiles);
    setUpdatesEnabled(false);
    for (const std::string& name : listing.Folders) {
        const std::string path = FolderEntries::Join(LocalPath::ToBytes(folder), name);
        QTreeWidgetItem* child =
            InsertItem(item, LocalPath::FromBytes(path), LocalPath::FromBytes(name));
        // A folder without entries to show gets no placeholder and so no expand mark; files count
        // only when they are shown.
        if (child && FolderTreeListing::HasEntries(path, m_showFiles))
            AddPlaceholder(child);
    }
    for (const std::string& name : listing.Files) {
        const std::string path = FolderEntries::Join(LocalPath::ToBytes(folder), name);
        InsertItem(item, LocalPath::FromBytes(path), LocalPath::FromBytes(name));
    }
    setUpdatesEnabled(true);
}

void CFolderTreeCtrl::OnExpanded(QTreeWidgetItem* item)
{
    // Children that are already read stay. This is the case for the root when it is first
    // expanded, as DisplayTree has read it.
    if (item->childCount() != 1 || !IsPlaceholder(item->child(0)))
        return;
    delete item->takeChild(0);
    AddChildren(item);
}

void CFolderTreeCtrl::OnCollapsed(QTreeWidgetItem* item)
{
    qDeleteAll(item->takeChildren());
    AddPlaceholder(item);
}
