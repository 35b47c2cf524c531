#include "app/CRavlinApp.h"

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CRavlinView.h"
#include "app/CommandIds.h"
#include "app/InstanceChannel.h"
#include "app/WindowPlacement.h"
#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "shell/CFavoritesMenu.h"
#include "uisupport/UserPrompts.h"

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// A main window the desktop keeps from showing (minimised, on another workspace) gets its
// browser windows all the same.
constexpr int LongestWaitForFirstPaintMs = 1000;

} // namespace

CRavlinApp::CRavlinApp(AppServices& services) : m_services(services) {}

CRavlinApp::~CRavlinApp() = default;

bool CRavlinApp::InitInstance(const QStringList& files, InstanceChannel* shellChannel)
{
    m_recentFiles.Load(m_services.UserProfile);
    m_mainFrame = std::make_unique<CMainFrame>(m_services, m_recentFiles);
    if (!m_mainFrame->Create())
        return false;
    ConnectCommands();
    m_mainFrame->setAcceptDrops(true);
    if (shellChannel)
        connect(shellChannel, &InstanceChannel::FilesReceived, this, &CRavlinApp::OpenShellFiles);
    ShowMainWindow();
    // The menu never offers the document commands a browser has no use for ("新窗口", "打开",
    // "保存", "另存为..."); only the remind mark is left to set.
    m_mainFrame->Command(CommandId::RemindWindow)->setChecked(m_remindWindow == 1);
    m_commandLineFiles = files;
    FinishStartUpOncePainted();
    return true;
}

void CRavlinApp::ExitInstance()
{
    m_recentFiles.Save(m_services.UserProfile);
}

void CRavlinApp::ConnectCommands()
{
    connect(m_mainFrame->Command(CommandId::NewBrowser), &QAction::triggered, this,
            &CRavlinApp::OnNewBrowserOnAddress);
    connect(m_mainFrame->Command(CommandId::RemindWindow), &QAction::triggered, this,
            &CRavlinApp::OnToggleRemindWindow);
    connect(m_mainFrame->Command(CommandId::AppAbout), &QAction::triggered, this,
            &CRavlinApp::OnAppAbout);
}

void CRavlinApp::ProcessCommandLine(const QStringList& files)
{
    if (files.isEmpty()) {
        m_mainFrame->NewBrowserWindow();
        return;
    }
    for (const QString& file : files)
        m_mainFrame->OpenDocumentFile(file);
}

void CRavlinApp::ShowMainWindow()
{
    m_remindWindow =
        m_services.UserProfile.GetInt(ProfileKeys::Settings, ProfileKeys::RemindWindow, 0);
    m_mainFrame->SetSavePlacementOnExit(m_remindWindow == 1);
    if (m_remindWindow == 1)
        WindowPlacement::Restore(*m_mainFrame, m_services.UserProfile);
    else
        WindowPlacement::ShowAsMade(*m_mainFrame);
}

// The first browser window starts the web engine, which takes longer than all the rest of
// start-up; the frame paints itself before that, so the user sees the browser at once.
void CRavlinApp::FinishStartUpOncePainted()
{
    m_mainFrame->windowHandle()->installEventFilter(this);
    QTimer::singleShot(LongestWaitForFirstPaintMs, this, &CRavlinApp::FinishStartUp);
}

bool CRavlinApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && m_mainFrame->windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Queued, so that the frame paints on this exposure first.
        QTimer::singleShot(0, this, &CRavlinApp::FinishStartUp);
    }
    return false;
}

// Once, at whichever comes first: the first exposure, the time limit, a file handed over.
void CRavlinApp::FinishStartUp()
{
    if (m_favorites)
        return;
    ProcessCommandLine(m_commandLineFiles);
    m_favorites =
        new CFavoritesMenu(*m_mainFrame, m_services.UserProfile, m_mainFrame->FavoritesMenu());
    m_favorites->BuildFavoritesMenu();
    emit StartUpFinished();
}

// Files another instance hands over before start-up has ended open after the command line's.
void CRavlinApp::OpenShellFiles(const QStringList& paths)
{
    FinishStartUp();
    for (const QString& path : paths)
        m_mainFrame->OpenDocumentFile(path);
    m_mainFrame->raise();
    m_mainFrame->activateWindow();
}

void CRavlinApp::OnNewBrowserOnAddress()
{
    CRavlinView* current = m_mainFrame->ActiveView();
    const QString address = current ? current->LocationUrl() : QString();
    CRavlinView* view = m_mainFrame->NewBrowserWindow();
    if (!address.isEmpty())
        view->Navigate(address);
}

// The new value counts from the next start: the placement is saved at exit only when the
// setting was on at start-up.
void CRavlinApp::OnToggleRemindWindow()
{
    Profile& profile = m_services.UserProfile;
    const bool on = profile.GetInt(ProfileKeys::Settings, ProfileKeys::RemindWindow, 0) != 1;
    m_mainFrame->Command(CommandId::RemindWindow)->setChecked(on);
    profile.WriteInt(ProfileKeys::Settings, ProfileKeys::RemindWindow, on ? 1 : 0);
}

void CRavlinApp::OnAppAbout()
{
    CAboutDlg about(m_mainFrame.get());
    UserPrompts::Exec(about);
}
