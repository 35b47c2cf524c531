#include "shell/CFavoritesMenu.h"

#include "app/CMainFrame.h"
#include "app/CRavlinDoc.h"
#include "app/CRavlinView.h"
#include "app/UserPrompts.h"
#include "platform/CodePage.h"
#include "shell/CAddFavoriteDlg.h"
#include "shell/COrganizeFavoritesDlg.h"
#include "shell/FavoriteName.h"
#include "shell/FavoritesFolder.h"
#include "shell/InternetShortcut.h"
#include "shell/LocalPath.h"
#include "shell/ShellStrings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

// "收藏" is the fourth menu of the main window.
const int FavoritesMenuIndex = 3;

} // namespace

CFavoritesMenu::CFavoritesMenu(CMainFrame& frame, Profile& profile)
    : QObject(&frame), m_frame(frame), m_profile(profile)
{
}

QMenu* CFavoritesMenu::Menu() const
{
    const QList<QAction*> menus = m_frame.menuBar()->actions();
    return menus.size() > FavoritesMenuIndex ? menus.at(FavoritesMenuIndex)->menu() : nullptr;
}

void CFavoritesMenu::BuildFavoritesMenu()
{
    QMenu* menu = Menu();
    if (!menu)
        return;
    m_folder = LocalPath::FromBytes(FavoritesFolder::Locate(m_profile));
    m_model.BuildFavoritesMenu(LocalPath::ToBytes(m_folder));
    menu->clear();
    FillMenu(*menu, m_model.Items());
    menu->menuAction()->setVisible(true);
}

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

void CFavoritesMenu::GoToFavorite(int commandId)
{
    std::string address;
    if (!m_model.AddressFor(commandId, address))
        return;
    const QString target = QString::fromStdString(CodePage::GbkToUtf8(address));
    if (!m_frame.NavigateActiveWindow(target))
        m_frame.OpenInNewWindow(target);
}

void CFavoritesMenu::OnAddFavorite()
{
    CRavlinView* view = m_frame.ActiveView();
    if (!view) {
        UserPrompts::Message(&m_frame, ShellStrings::NoActiveBrowser);
        return;
    }
    if (m_folder.isEmpty()) {
        UserPrompts::Message(&m_frame, QStringLiteral("无法确定收藏夹的位置，不能添加收藏。"));
        return;
    }
    CAddFavoriteDlg dialog(view->Document().Title(), view->LocationUrl(), &m_frame);
    if (dialog.exec() == QDialog::Accepted)
        AddFavorite(dialog.Name(), dialog.Address());
}

bool CFavoritesMenu::AddFavorite(const QString& name, const QString& address)
{
    QDir().mkpath(m_folder);
    const std::string path =
        FavoriteName::ShortcutPath(LocalPath::ToBytes(m_folder), LocalPath::ToBytes(name));
    if (!InternetShortcut::Write(path, CodePage::Utf8ToGbk(address.toStdString()))) {
        m_frame.SetStatusText(QStringLiteral("收藏未能写入：%1").arg(LocalPath::FromBytes(path)));
        return false;
    }
    BuildFavoritesMenu();
    return true;
}

void CFavoritesMenu::OnOrganiseFavorites()
{
    if (m_folder.isEmpty()) {
        m_frame.SetStatusText(QStringLiteral("无法确定收藏夹的位置。"));
        return;
    }
    COrganizeFavoritesDlg dialog(m_folder, &m_frame);
    dialog.exec();
}
