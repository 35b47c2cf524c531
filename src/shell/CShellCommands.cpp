#include "shell/CShellCommands.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CRavlinView.h"
#include "app/CommandIds.h"
#include "shell/CFavoritesTreeDlg.h"
#include "shell/CUrlListCommands.h"
#include "shell/CWindowListDlg.h"
#include "shell/CWindowTabBar.h"
#include "shell/FavoritesFolder.h"
#include "shell/LocalPath.h"

#include <QAction>
#include <QFile>
#include <QLabel>

CShellCommands::CShellCommands(CMainFrame& frame, Profile& profile, QMdiArea& area)
    : QObject(&frame), m_frame(frame), m_profile(profile), m_area(area),
      m_tabBar(new CWindowTabBar(
          frame.Shared().Windows, area, [this](QMdiSubWindow* window) { ActivateWindow(window); },
          frame.StatusPane(1))),
      m_urlLists(new CUrlListCommands(frame, profile, *frame.Command(CommandId::Autosave)))
{
    ConnectCommands();
}

CShellCommands::~CShellCommands() = default;

void CShellCommands::ConnectCommands()
{
    auto connectCommand = [this](int id, auto handler, auto* receiver) {
        connect(m_frame.Command(id), &QAction::triggered, receiver, handler);
    };
    connectCommand(CommandId::SaveUrlList, &CUrlListCommands::OnSaveUrlList, m_urlLists);
    connectCommand(CommandId::OpenUrlList, &CUrlListCommands::OnOpenUrlList, m_urlLists);
    connectCommand(CommandId::Autosave, &CUrlListCommands::OnAutosave, m_urlLists);
    connectCommand(CommandId::WindowList, &CShellCommands::OnWindowList, this);
    connectCommand(CommandId::WindowButton, &CShellCommands::OnWindowList, this);
    connectCommand(CommandId::FavoritesTree, &CShellCommands::OnFavoritesTree, this);
}

CWindowListDlg& CShellCommands::WindowList()
{
    if (!m_windowList)
        m_windowList = new CWindowListDlg(
            m_frame.Shared().Windows, m_area,
            [this](QMdiSubWindow* window) { ActivateWindow(window); }, &m_frame);
    return *m_windowList;
}

void CShellCommands::ActivateWindow(QMdiSubWindow* window)
{
    if (auto* frame = qobject_cast<CChildFrame*>(window))
        m_frame.ActivateBrowserWindow(frame->View());
}

void CShellCommands::OnWindowList()
{
    WindowList().exec();
}

void CShellCommands::OnFavoritesTree()
{
    if (!m_favoritesTree) {
        const std::string folder = FavoritesFolder::Locate(m_profile);
        if (folder.empty())
            return;
        m_favoritesTree = new CFavoritesTreeDlg(LocalPath::FromBytes(folder), m_frame, &m_frame);
    }
    m_favoritesTree->show();
    m_favoritesTree->raise();
    m_favoritesTree->activateWindow();
}
