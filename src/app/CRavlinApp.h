#pragma once

#include "app/AppServices.h"
#include "app/RecentFileList.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CFavoritesMenu;
class CMainFrame;
class InstanceChannel;

// The application: starts the main frame with its first browser windows, restores the main
// window's placement, and answers the application-level commands (a new browser window on the
// current address, the remind-window toggle, the about box).
class CRavlinApp : public QObject
{
    Q_OBJECT

public:
    explicit CRavlinApp(AppServices& services);
    ~CRavlinApp() override;

    // The start-up sequence. files are the files given on the command line: each opens as the
    // desktop would open it, and start-up goes on; without files one browser window shows the
    // help page. Files handed over later by other instances arrive through shellChannel (null:
    // none). False when the main window cannot be made.
    bool InitInstance(const QStringList& files, InstanceChannel* shellChannel = nullptr);
    // Keeps what the framework keeps at exit: the recent-file list.
    void ExitInstance();

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    // The "收藏" menu and its commands, from the end of start-up on.
    CFavoritesMenu* Favorites() const { return m_favorites; }
    // "RemindWindow" as read at start-up.
    int RemindWindow() const { return m_remindWindow; }

    void OnNewBrowserOnAddress();
    void OnToggleRemindWindow();
    void OnAppAbout();

private:
    void ConnectCommands();
    void ProcessCommandLine(const QStringList& files);
    void ShowMainWindow();
    void OpenShellFiles(const QStringList& paths);

    AppServices& m_services;
    RecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_mainFrame;
    CFavoritesMenu* m_favorites{nullptr}; // belongs to the main frame
    int m_remindWindow{0};
};
