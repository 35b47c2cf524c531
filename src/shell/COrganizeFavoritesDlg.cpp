/*
 * Lets the user create, rename, move and delete favorites directly on disk, with the tree as the
 * view. Each handler takes the current item, asks for what it needs, hands paths to
 * FavoritesOrganiser and, on success, reads the affected part of the tree again; on failure it
 * shows a message and leaves the tree alone. Rereading deletes tree items, so a handler must not
 * use its item afterwards.
 */
#include "shell/COrganizeFavoritesDlg.h"

#include "shell/CFolderTreeCtrl.h"
#include "shell/FavoritesOrganiser.h"
#include "uisupport/LocalPath.h"
#include "uisupport/UserPrompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString ShortcutExtension = QStringLiteral(".url");

// One text for several causes, because the organiser's answer is just true or false.
const QString BadName =
    QStringLiteral("名称不能为空，也不能含有 \\ / : * ? \" < > | 、“..”或控制字符，"
                   "并且不能与已有的名称相同。");

} // namespace

COrganizeFavoritesDlg::COrganizeFavoritesDlg(const QString& folder, QWidget* parent)
    : QDialog(parent), m_tree(new CFolderTreeCtrl(this)), m_folder(folder)
{
    setWindowTitle(QStringLiteral("整理收藏夹"));
    auto* buttons = new QVBoxLayout;
    const std::pair<QString, void (COrganizeFavoritesDlg::*)()> actions[] = {
        {QStringLiteral("新建文件夹(&N)"), &COrganizeFavoritesDlg::OnNewFolder},
        {QStringLiteral("重命名(&R)"), &COrganizeFavoritesDlg::OnRename},
        {QStringLiteral("移至文件夹(&M)..."), &COrganizeFavoritesDlg::OnMove},
        {QStringLiteral("删除(&D)"), &COrganizeFavoritesDlg::OnDelete},
    };
    for (const auto& [text, handler] : actions) {
        auto* button = new QPushButton(text, this);
        // Keeps Enter from starting one of these actions; the close button below stays
        // auto-default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(480, 400);

    // The folder must exist before the tree is shown: the tree makes no item for a missing path
    // and would stay empty.
    QDir().mkpath(m_folder);
    ShowTree();
}

// Builds the tree from nothing, so item pointers taken earlier are invalid afterwards and folders
// opened below the top are closed again.
void COrganizeFavoritesDlg::ShowTree()
{
    m_tree->DisplayTree(m_folder, true);
    if (QTreeWidgetItem* top = m_tree->topLevelItem(0))
        top->setExpanded(true);
}

// Asks the disk, not the tree, so an entry that has vanished since it was read does not count as a
// folder.
bool COrganizeFavoritesDlg::IsFolderItem(const QTreeWidgetItem* item) const
{
    return QFileInfo(m_tree->ItemPath(item)).isDir();
}

QTreeWidgetItem* COrganizeFavoritesDlg::ChosenEntry()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // The item without a parent is the favorites folder itself, which must not be renamed, moved
    // or deleted from here.
    if (!item || !item->parent()) {
        Refuse(QStringLiteral("请先选择一个收藏或文件夹。"));
        return nullptr;
    }
    return item;
}

// The place for a new folder: the chosen folder, the folder around a chosen shortcut, or the top
// when nothing is chosen. It is null when the tree is empty.
QTreeWidgetItem* COrganizeFavoritesDlg::ChosenFolderItem() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return m_tree->topLevelItem(0);
    return IsFolderItem(item) ? item : item->parent();
}

void COrganizeFavoritesDlg::Reread(QTreeWidgetItem* folderItem)
{
    if (!folderItem)
        return;
    // Collapsing an open folder deletes its items and leaves a placeholder; expanding then reads
    // the disk. Both steps are needed, as expanding an open folder does nothing.
    folderItem->setExpanded(false);
    folderItem->setExpanded(true);
}

// Cancelling and typing only blanks both give an empty string, which the callers take as a wish to
// stop.
QString COrganizeFavoritesDlg::AskName(const QString& title, const QString& name)
{
    return UserPrompts::AskText(this, title, QStringLiteral("名称:"), name)
        .value_or(QString())
        .trimmed();
}

void COrganizeFavoritesDlg::Refuse(const QString& text)
{
    UserPrompts::Message(this, text);
}

void COrganizeFavoritesDlg::OnNewFolder()
{
    QTreeWidgetItem* parent = ChosenFolderItem();
    if (!parent)
        return;
    const QString name = AskName(QStringLiteral("新建文件夹"), QStringLiteral("新建文件夹"));
    if (name.isEmpty())
        return;
    if (!FavoritesOrganiser::NewFolder(LocalPath::ToBytes(m_tree->ItemPath(parent)),
                                       LocalPath::ToBytes(name))) {
        Refuse(BadName);
        return;
    }
    Reread(parent);
}

// A shortcut is renamed without its ".url", which it keeps.
void COrganizeFavoritesDlg::OnRename()
{
    QTreeWidgetItem* item = ChosenEntry();
    if (!item)
        return;
    QString name = item->text(0);
    // "News.url" is offered as "News", and the answer "Press" is written as "Press.url". A folder
    // whose name ends in ".url" is shown and renamed whole.
    const bool shortcut = !IsFolderItem(item) && name.endsWith(ShortcutExtension);
    if (shortcut)
        name.chop(ShortcutExtension.size());
    QString newName = AskName(QStringLiteral("重命名"), name);
    // An unchanged name ends here without a message; passed on, it would clash with the entry
    // itself.
    if (newName.isEmpty() || newName == name)
        return;
    if (shortcut)
        newName += ShortcutExtension;
    if (!FavoritesOrganiser::Rename(LocalPath::ToBytes(m_tree->ItemPath(item)),
                                    LocalPath::ToBytes(newName))) {
        Refuse(BadName);
        return;
    }
    // The parent is fetched before Reread runs, which deletes the item.
    Reread(item->parent());
}

void COrganizeFavoritesDlg::OnMove()
{
    QTreeWidgetItem* item = ChosenEntry();
    if (!item)
        return;
    // The targets come from the disk below the favorites folder, so folders not yet opened in the
    // tree are offered too.
    QStringList folders;
    for (const std::string& folder : FavoritesOrganiser::Folders(LocalPath::ToBytes(m_folder)))
        folders.append(LocalPath::FromBytes(folder));
    const std::optional<QString> target = UserPrompts::ChooseItem(
        this, QStringLiteral("移至文件夹"), QStringLiteral("文件夹:"), folders);
    if (!target)
        return;
    if (!FavoritesOrganiser::MoveInto(LocalPath::ToBytes(m_tree->ItemPath(item)),
                                      LocalPath::ToBytes(*target))) {
        Refuse(QStringLiteral(
            "不能移到这个文件夹：那里已有同名的收藏，或者它就在要移动的文件夹之中。"));
        return;
    }
    // Every open folder may show the entry (old place and new), so the whole tree is read anew.
    ShowTree();
}

void COrganizeFavoritesDlg::OnDelete()
{
    QTreeWidgetItem* item = ChosenEntry();
    if (!item)
        return;
    const QString question = QStringLiteral("确实要删除“%1”吗？").arg(item->text(0));
    if (!UserPrompts::AskWithCaption(this, windowTitle(), question))
        return;
    if (!FavoritesOrganiser::Delete(LocalPath::ToBytes(m_tree->ItemPath(item)))) {
        // Nothing was reread after the failure, so the item still exists and can give its name.
        Refuse(QStringLiteral("无法删除“%1”。").arg(item->text(0)));
        return;
    }
    Reread(item->parent());
}
