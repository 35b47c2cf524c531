#pragma once

#include "app/AppServices.h"
#include "app/AssistantDialogs.h"
#include "app/BrowserWindowHost.h"
#include "app/FrameMenus.h"
#include "app/SharedState.h"
#include "shell/ShellHost.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class CAddressBar;
class CDocTemplate;
class CHistoryBatchDlg;
class CLogoAnimation;
class CShellCommands;
class FrameCommands;
class LogoCommands;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RecentFileList;
class SellerDownloads;

// The main window: the toolbars, the address band with the logo animation, the status panes
// under the bars, the browser windows in its client area, the frame-level commands, and the
// state every window and dialog shares. It hosts the browser windows and the shell.
class CMainFrame : public QMainWindow, public BrowserWindowHost, public ShellHost
{
    Q_OBJECT

public:
    static const QString SettingsFile;
    // The question a close of the main window asks while a download runs.
    static const QString QuitDuringDownloadText;

    CMainFrame(AppServices& services, RecentFileList& recentFiles);
    ~CMainFrame() override;

    // Builds bars, panes and menus and loads the publishing settings. False when the window
    // cannot be made.
    bool Create();

    // The action of a command number; null for a number this window has no command for.
    QAction* Command(int id) const;
    // "收藏", filled by the favorites menu once start-up is through.
    QMenu& FavoritesMenu() const { return *m_menus->Favorites(); }
    QLabel* StatusPane(int index) const;
    CLogoAnimation& Logo() const { return *m_logo; }
    bool IsLogoPlaying() const;
    CAddressBar& AddressBar() const { return *m_addressBar; }
    // The window tabs, the window list, the URL lists and the favorites tree window.
    CShellCommands& Shell() const { return *m_shell; }

    CRavlinView* ActiveView() const { return m_activeView; }
    // Makes the view's window the active browser window.
    void ActivateBrowserWindow(CRavlinView& view);
    QList<CRavlinView*> Views() const;

    // The main window's placement is written to the profile when the window goes.
    void SetSavePlacementOnExit(bool save) { m_savePlacement = save; }

    // A file opened through the shell, the command line, a drop or the recent-file list: a
    // URL list opens its addresses, any other file a new browser window on itself.
    void OpenDocumentFile(const QString& path);

    const ItemDownloadRequest& LastItemRequest() const { return m_dialogs->LastItemRequest(); }

    // The history batch dialog while it is open; null otherwise.
    CHistoryBatchDlg* HistoryBatchDlg() const { return m_dialogs->HistoryBatch(); }
    // The downloads of the browser windows, with the window "下载".
    SellerDownloads& Downloads() const { return *m_downloads; }

    // BrowserWindowHost
    SharedState& Shared() override { return m_shared; }
    const MarketSettings& Market() const override { return m_services.Market; }
    bool TakeFirstWindowFlag() override;
    QString HelpPageAddress() const override;
    void StartLogoAnimation() override;
    void StopLogoAnimation() override;
    void SetAddressText(const QString& address) override;
    int FindFreeUrlSlot() override;
    CRavlinView* NewBrowserWindow() override;
    void CloseAllWindows() override;
    bool OpenItemBatchDlg(int listIndex, RunScope scope, const QString& address) override;

    // ShellHost
    bool NavigateActiveWindow(const QString& address) override;
    void OpenInNewWindow(const QString& address) override;
    QWidget& MainWindow() override { return *this; }
    WindowAddressList& WindowAddresses() override { return m_shared.WindowAddresses; }
    CWindowRegistry& Windows() override { return m_shared.Windows; }
    void OpenBlankWindow() override;
    void ActivateBrowserWindow(QMdiSubWindow& window) override;
    bool ActivePage(QString& title, QString& address) const override;
    void SetStatusText(const QString& text) override;
    void AppendTypedAddress(const QString& address) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectCommand(int id, void (CMainFrame::*handler)());
    void ConnectViewCommand(int id, void (CRavlinView::*handler)());
    void ConnectCommands();
    void ConnectShellCommands();
    void AddRecentFile(const QString& path);
    QToolBar* CreateButtonBar(const QString& name, const QSize& iconSize,
                              const std::vector<int>& ids);
    QToolBar* CreateAddressBand();

    void ActivateView(QMdiSubWindow* window);
    void UpdateCommandStates();
    void UpdateTitle();
    void FocusNextPane();

    // Commands.
    void OnHome();
    void OnOpenHtmlFile();
    void OnSettings();
    void OpenMarketPage(int id);

    AppServices& m_services;
    RecentFileList& m_recentFiles;
    SharedState m_shared;
    bool m_firstWindow{true};
    bool m_savePlacement{false};
    AssistantDialogs* m_dialogs{nullptr};
    SellerDownloads* m_downloads{nullptr};
    QString m_statusText; // what the first pane shows when no fly-by text covers it

    QMdiArea* m_mdi{nullptr};
    std::unique_ptr<CDocTemplate> m_template;
    QPointer<CRavlinView> m_activeView;
    std::unique_ptr<FrameCommands> m_commands;
    FrameMenus* m_menus{nullptr};
    CAddressBar* m_addressBar{nullptr};
    CLogoAnimation* m_logo{nullptr};
    std::unique_ptr<LogoCommands> m_logoCommands;
    CShellCommands* m_shell{nullptr};
    QLabel* m_panes[3]{};
};
