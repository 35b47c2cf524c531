/*
 * Builds the window tabs and the URL list commands at once, but the window list and the favorites
 * tree only when first asked for, and reuses them from then on. The tabs and the window list both
 * choose windows through ActivateWindow, which passes any window but null to the host.
 */
#include "shell/CShellCommands.h"

#include "shell/CFavoritesTreeDlg.h"
#include "shell/CUrlListCommands.h"
#include "shell/CWindowListDlg.h"
#include "shell/CWindowTabBar.h"
#include "shell/FavoritesFolder.h"
#include "shell/ShellHost.h"
#include "uisupport/LocalPath.h"
#include "uisupport/UserPrompts.h"

#include <QMdiSubWindow>

CShellCommands::CShellCommands(ShellHost& host, Profile& profile, QMdiArea& area,
                               const ShellPlaces& places)
    : QObject(&host.MainWindow()), m_host(host), m_profile(profile), m_area(area),
      m_tabBar(new CWindowTabBar(
          host.Windows(), area, [this](QMdiSubWindow* window) { ActivateWindow(window); },
          &places.TabPane)),
      m_urlLists(new CUrlListCommands(host, profile, places.AutosaveCommand, places.AutosavePane))
{
}

CShellCommands::~CShellCommands() = default;

CWindowListDlg& CShellCommands::WindowList()
{
    if (!m_windowList)
        m_windowList = new CWindowListDlg(
            m_host.Windows(), m_area, [this](QMdiSubWindow* window) { ActivateWindow(window); },
            &m_host.MainWindow());
    return *m_windowList;
}

void CShellCommands::ActivateWindow(QMdiSubWindow* window)
{
    if (window)
        m_host.ActivateBrowserWindow(*window);
}

void CShellCommands::OnWindowList()
{
    // Filled before each showing, because the kept dialog's items hold registry indexes that shift
    // when a window goes.
    WindowList().FillList();
    UserPrompts::Exec(WindowList());
}

void CShellCommands::OnFavoritesTree()
{
    // A failed lookup leaves the pointer null, so the next call looks for the folder again.
    if (!m_favoritesTree) {
        const std::string folder = FavoritesFolder::Locate(m_profile);
        if (folder.empty())
            return;
        m_favoritesTree =
            new CFavoritesTreeDlg(LocalPath::FromBytes(folder), m_host, &m_host.MainWindow());
    }
    m_favoritesTree->show();
    m_favoritesTree->raise();
    m_favoritesTree->activateWindow();
}
