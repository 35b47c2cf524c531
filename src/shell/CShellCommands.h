#pragma once

#include <QObject>

#include <memory>

class AddressNavigator;
class CFavoritesTreeDlg;
class CMainFrame;
class CUrlListCommands;
class CWindowListDlg;
class CWindowTabBar;
class Profile;
class QMdiArea;
class QMdiSubWindow;

// The main frame's commands for finding and keeping its browser windows: the window tabs in the
// middle status pane, the window list, the URL lists with their autosave, and the favorites tree
// window. Made by the frame once its commands, menus and status panes exist.
class CShellCommands : public QObject
{
    Q_OBJECT

public:
    CShellCommands(CMainFrame& frame, Profile& profile, QMdiArea& area);
    ~CShellCommands() override;

    CWindowTabBar& TabBar() const { return *m_tabBar; }
    CUrlListCommands& UrlLists() const { return *m_urlLists; }

    // "窗口列表": the one window list, filled afresh and shown modally.
    void OnWindowList();
    CWindowListDlg& WindowList();

    // Toolbar "收藏": the one favorites tree window, made on first use; nothing when the
    // favorites folder cannot be determined.
    void OnFavoritesTree();
    CFavoritesTreeDlg* FavoritesTree() const { return m_favoritesTree; }

private:
    void ConnectCommands();
    // Makes a browser window the active one, as the frame does.
    void ActivateWindow(QMdiSubWindow* window);

    CMainFrame& m_frame;
    Profile& m_profile;
    QMdiArea& m_area;
    CWindowTabBar* m_tabBar;
    CUrlListCommands* m_urlLists;
    CWindowListDlg* m_windowList{nullptr};
    CFavoritesTreeDlg* m_favoritesTree{nullptr};
};
