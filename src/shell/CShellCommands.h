#pragma once

#include <QObject>

class CFavoritesTreeDlg;
class CUrlListCommands;
class CWindowListDlg;
class CWindowTabBar;
class Profile;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QWidget;
class ShellHost;

// The places of the main window that the shell fills.
struct ShellPlaces
{
    QWidget& TabPane;         // the middle status pane: the window tabs
    QLabel& AutosavePane;     // the last status pane: "AS" while autosave is on
    QAction& AutosaveCommand; // the checkable "自动保存" item of the window menu
};

// The main frame's commands for finding and keeping its browser windows: the window tabs in the
// middle status pane, the window list, the URL lists with their autosave, and the favorites tree
// window. Made by the frame once its commands, menus and status panes exist; the frame connects
// its commands to the handlers here.
class CShellCommands : public QObject
{
    Q_OBJECT

public:
    CShellCommands(ShellHost& host, Profile& profile, QMdiArea& area, const ShellPlaces& places);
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
    void ActivateWindow(QMdiSubWindow* window);

    ShellHost& m_host;
    Profile& m_profile;
    QMdiArea& m_area;
    CWindowTabBar* m_tabBar;
    CUrlListCommands* m_urlLists;
    CWindowListDlg* m_windowList{nullptr};
    CFavoritesTreeDlg* m_favoritesTree{nullptr};
};
