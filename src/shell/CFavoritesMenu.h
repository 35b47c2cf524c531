#pragma once

#include "shell/FavoritesMenuModel.h"

#include <QObject>
#include <QString>

class Profile;
class QMenu;
class ShellHost;

// The "收藏" menu of the main window with its commands: the favorites read from the favorites
// folder (each opens its address in the active browser window, or in a new one when none is
// open), "添加到收藏夹", "整理收藏夹里" and "刷新".
class CFavoritesMenu : public QObject
{
    Q_OBJECT

public:
    // menu is the main window's "收藏" menu, which this fills and shows.
    CFavoritesMenu(ShellHost& host, Profile& profile, QMenu& menu);

    // Reads the favorites folder and fills the menu afresh.
    void BuildFavoritesMenu();

    const FavoritesMenuModel& Model() const { return m_model; }
    // The favorites folder as last read; empty when it cannot be determined.
    const QString& Folder() const { return m_folder; }
    QMenu& Menu() const { return m_menu; }

    // Command 3589 + i: favorite i. Ids past the last favorite or past 4095 do nothing.
    void GoToFavorite(int commandId);
    // 3585: asks the active window's title and address and writes the shortcut.
    void OnAddFavorite();
    // 3586
    void OnOrganiseFavorites();

    // Writes the shortcut of a favorite into the favorites folder (made when missing) and reads
    // the menu anew. False when it cannot be written.
    bool AddFavorite(const QString& name, const QString& address);

private:
    void FillMenu(QMenu& menu, const std::vector<FavoritesMenuItem>& items);
    void RunCommand(int commandId);

    ShellHost& m_host;
    Profile& m_profile;
    QMenu& m_menu;
    FavoritesMenuModel m_model;
    QString m_folder;
};
