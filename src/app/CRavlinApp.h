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
    //
    // The main window shows first; its browser windows and the "收藏" menu follow once it has
    // painted itself, and StartUpFinished() tells when they are there.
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

signals:
    void StartUpFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectCommands();
    void ProcessCommandLine(const QStringList& files);
    void ShowMainWindow();
    void FinishStartUpOncePainted();
    void FinishStartUp();
    void OpenShellFiles(const QStringList& paths);

    AppServices& m_services;
    RecentFileList m_recentFiles;
    QStringList m_commandLineFiles;
    std::unique_ptr<CMainFrame> m_mainFrame;
    CFavoritesMenu* m_favorites{nullptr}; // belongs to the main frame; made when start-up ends
    int m_remindWindow{0};
};
