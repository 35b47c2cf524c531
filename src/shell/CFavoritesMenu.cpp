/*
 * Fills the favorites menu from the model and carries out its commands. BuildFavoritesMenu locates
 * the folder, lets the model read it and turns the model's items into actions; a triggered action
 * passes its command id to RunCommand, which picks the handler. m_folder and the model belong to
 * the same reading, so ids are valid for the menu built last. Adding a favorite writes a shortcut
 * file and then builds the menu again, so the disk stays the one source of the list.
 */
#include "shell/CFavoritesMenu.h"

#include "platform/QtCodePage.h"
#include "shell/CAddFavoriteDlg.h"
#include "shell/COrganizeFavoritesDlg.h"
#include "shell/FavoriteName.h"
#include "shell/FavoritesFolder.h"
#include "shell/InternetShortcut.h"
#include "shell/ShellHost.h"
#include "uisupport/LocalPath.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

// The main window is the parent and deletes this object, so the references to host, profile and
// menu must stay valid as long as that window lives.
CFavoritesMenu::CFavoritesMenu(ShellHost& host, Profile& profile, QMenu& menu)
    : QObject(&host.MainWindow()), m_host(host), m_profile(profile), m_menu(menu)
{
}

void CFavoritesMenu::BuildFavoritesMenu()
{
    // The folder is located anew at each build, so "刷新" also follows a changed location.
    m_folder = LocalPath::FromBytes(FavoritesFolder::Locate(m_profile));
    m_model.BuildFavoritesMenu(LocalPath::ToBytes(m_folder));
    m_menu.clear();
    FillMenu(m_menu, m_model.Items());
    m_menu.menuAction()->setVisible(true);
}

// Calls itself for each popup, so the submenus nest as deep as the model's items do.
void CFavoritesMenu::FillMenu(QMenu& menu, const std::vector<FavoritesMenuItem>& items)
{
    for (const FavoritesMenuItem& item : items) {
        const QString text = QString::fromStdString(item.Text);
        if (item.ItemKind == FavoritesMenuItem::Kind::Separator) {
            menu.addSeparator();
        } else if (item.ItemKind == FavoritesMenuItem::Kind::Popup) {
            FillMenu(*menu.addMenu(text), item.Items);
        } else {
            // A name is shown as it is: "&" in a file name is no keyboard mark.
            QAction* action =
                menu.addAction(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
            action->setData(item.CommandId);
            // The id is captured by value: the item belongs to the model, whose list is made anew
            // by the next build.
            connect(action, &QAction::triggered, this,
                    [this, id = item.CommandId] { RunCommand(id); });
        }
    }
}

void CFavoritesMenu::RunCommand(int commandId)
{
    if (commandId == FavoritesMenuModel::AddFavoriteId)
        OnAddFavorite();
    else if (commandId == FavoritesMenuModel::OrganiseId)
        OnOrganiseFavorites();
    else if (commandId == FavoritesMenuModel::RefreshId)
        BuildFavoritesMenu();
    else
        GoToFavorite(commandId);
}

// Favorites count from 0 at 3589, so id 3591 is the third one. The stored address is in GBK and is
// converted before it goes to a window.
void CFavoritesMenu::GoToFavorite(int commandId)
{
    std::string address;
    if (!m_model.AddressFor(commandId, address))
        return;
    const QString target = QtCodePage::FromGbk(address);
    if (!m_host.NavigateActiveWindow(target))
        m_host.OpenInNewWindow(target);
}

void CFavoritesMenu::OnAddFavorite()
{
    QString title;
    QString address;
    if (!m_host.ActivePage(title, address)) {
        UserPrompts::Message(&m_host.MainWindow(), StringTable::NoActiveBrowser);
        return;
    }
    // Checked before the dialog opens, so that the user does not fill it in for a favorite that
    // has no place to go.
    if (m_folder.isEmpty()) {
        UserPrompts::Message(&m_host.MainWindow(),
                             QStringLiteral("无法确定收藏夹的位置，不能添加收藏。"));
        return;
    }
    CAddFavoriteDlg dialog(title, address, &m_host.MainWindow());
    if (UserPrompts::Exec(dialog) == QDialog::Accepted)
        AddFavorite(dialog.Name(), dialog.Address());
}

bool CFavoritesMenu::AddFavorite(const QString& name, const QString& address)
{
    // The result is not looked at: if the folder cannot be made, the write below fails and reports
    // it.
    QDir().mkpath(m_folder);
    const std::string path =
        FavoriteName::ShortcutPath(LocalPath::ToBytes(m_folder), LocalPath::ToBytes(name));
    if (!InternetShortcut::Write(path, QtCodePage::ToGbk(address))) {
        m_host.SetStatusText(QStringLiteral("收藏未能写入：%1").arg(LocalPath::FromBytes(path)));
        return false;
    }
    BuildFavoritesMenu();
    return true;
}

void CFavoritesMenu::OnOrganiseFavorites()
{
    if (m_folder.isEmpty()) {
        m_host.SetStatusText(QStringLiteral("无法确定收藏夹的位置。"));
        return;
    }
    COrganizeFavoritesDlg dialog(m_folder, &m_host.MainWindow());
    UserPrompts::Exec(dialog);
}
