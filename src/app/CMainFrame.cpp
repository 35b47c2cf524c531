/*
 * Builds the main window and carries its commands to whatever does the work. Create() makes the
 * parts in the order their links need; after that the actions reach the active browser view, the
 * dialogs, the shell or the frame's own handlers. ActivateView() is where m_activeView gets its
 * value, and it brings the address bar, the command states and the title along. Pages opened from
 * here pass through NewBrowserWindow(), be it for a command, a dropped file or a market page. A
 * close can be refused while a download holds the slot; otherwise the documents go first and the
 * placement is saved after them.
 */
#include "app/CMainFrame.h"

#include "app/CChildFrame.h"
#include "app/CDocTemplate.h"
#include "app/CLogoAnimation.h"
#include "app/CPublishSettingsDlg.h"
#include "app/CRavlinDoc.h"
#include "app/CRavlinView.h"
#include "app/CommandIds.h"
#include "app/FileToOpen.h"
#include "app/FrameBands.h"
#include "app/FrameCommands.h"
#include "app/FrameMenus.h"
#include "app/LogoCommands.h"
#include "app/RecentFileList.h"
#include "app/UiResources.h"
#include "app/WindowPlacement.h"
#include "browser/DownloadPlace.h"
#include "browser/SellerDownloads.h"
#include "browser/WebEngineBrowserControl.h"
#include "extract/PublishSettingsFile.h"
#include "platform/ByteFile.h"
#include "platform/MarketSettings.h"
#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "shell/CAddressBar.h"
#include "shell/CShellCommands.h"
#include "shell/CUrlListCommands.h"
#include "shell/MdiWindows.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolBar>

#include <utility>

namespace {

using namespace CommandId;

// A page that a command opens. Host is a pointer to a member of MarketSettings: it names which
// setting to read, not its value, so the host is looked up only when the page is opened.
struct MarketPage
{
    int Id;
    std::string MarketSettings::*Host;
    const char* Path;
};

// Serves three places: the ids handed to the menus, the connections in ConnectCommands() and the
// lookup in OpenMarketPage(). The id of a row must have an action, since that action is the sender
// of the connection.
const MarketPage MarketPages[] = {
    {MarketHome, &MarketSettings::HomeHost, "/"},
    {MyMarket, &MarketSettings::MemberHost, "/my_taobao.htm"},
    {ItemsOnSale, &MarketSettings::SellerHost, "/auction/goods/goods_on_sale.htm"},
    {ItemsSold, &MarketSettings::TradeHost, "/trade/itemlist/list_sold_items.htm"},
    {ItemsInStock, &MarketSettings::SellerHost, "/auction/goods/goods_in_stock.htm"},
};

const std::vector<int> StandardButtons{GoBack,   GoForward,    Stop,       Refresh, Home,
                                       CloseAll, WindowButton, FontButton, Print,   FavoritesTree};
const std::vector<int> AssistantButtons{Help,     DownloadItem, MarketButton, Settings,
                                        ShopList, HistoryList,  PackageView};

QString FileAddress(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
}

// Null for a null window as well as for one that is no CChildFrame, because qobject_cast passes
// null through. ActivateView() relies on this when no window is active.
CRavlinView* ViewOf(QMdiSubWindow* window)
{
    auto* frame = qobject_cast<CChildFrame*>(window);
    return frame ? &frame->View() : nullptr;
}

} // namespace

// A bare name without a folder, so the file it means depends on the working directory of the
// process.
const QString CMainFrame::SettingsFile = QStringLiteral("set.txt");
const QString CMainFrame::QuitDuringDownloadText = QStringLiteral("正在下载宝贝,确定要退出吗?");

CMainFrame::CMainFrame(AppServices& services, RecentFileList& recentFiles)
    : m_services(services), m_recentFiles(recentFiles)
{
    LoadUiResources();
}

// The template is null when Create() never ran, and then there are no documents to close.
CMainFrame::~CMainFrame()
{
    // Browser windows report their end to this frame, so they go while it is still whole.
    if (m_template)
        m_template->CloseAllDocuments();
}

bool CMainFrame::Create()
{
    m_firstWindow = true;
    setWindowTitle(StringTable::ApplicationTitle);
    setWindowIcon(QIcon(QStringLiteral(":/kelvo/kelvo.svg")));
    // Until a placement of its own is restored, the window takes the whole screen but for the
    // desktop's panels: maximised, and as large as that when it is not.
    setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    m_mdi = new QMdiArea(this);
    // A browser window that a smaller frame no longer shows stays reachable: the area scrolls to
    // it.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    m_template = std::make_unique<CDocTemplate>(*m_mdi, *this, m_services.Web);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::ActivateView);

    // The MDI area, the dialogs and the downloads must exist before ConnectCommands(), which hands
    // these pointers to connect() as receivers.
    m_dialogs = new AssistantDialogs(*this, m_services, m_shared,
                                     [this](const QString& address) { OpenInNewWindow(address); });
    m_downloads = new SellerDownloads(m_services.Web, m_services.UserProfile,
                                      DownloadPlace::DesktopFolder(), *this);
    connect(m_downloads, &SellerDownloads::StatusText, this, &CMainFrame::SetStatusText);
    m_commands = std::make_unique<FrameCommands>(*this);
    ConnectCommands();
    std::vector<int> marketPages;
    // The menus get their market ids in table order, from the same table that OpenMarketPage()
    // searches.
    for (const MarketPage& page : MarketPages)
        marketPages.push_back(page.Id);
    // Made before the button bars, since CreateButtonBar() asks it for the font and market menus.
    m_menus = new FrameMenus(*this, m_recentFiles, *m_mdi, marketPages);
    addToolBar(CreateButtonBar(QStringLiteral("StandardBar"), QSize(22, 22), StandardButtons));
    QToolBar* assistant =
        CreateButtonBar(QStringLiteral("AssistantBar"), QSize(32, 32), AssistantButtons);
    assistant->setStyleSheet(QStringLiteral("QToolButton { min-width: 60px; max-width: 90px; }"));
    addToolBar(assistant);
    // A break starts a new row: the two button bars share the first, the address band has the
    // second and the status band the third.
    addToolBarBreak();
    addToolBar(CreateAddressBand());
    addToolBarBreak();
    addToolBar(FrameBands::StatusBand(*this, m_panes));
    // The shell takes references to panes 1 and 2, so StatusBand() has to fill m_panes first. That
    // is also why the shell's commands are connected apart from the others, once m_shell exists.
    m_shell = new CShellCommands(*this, m_services.UserProfile, *m_mdi,
                                 ShellPlaces{*m_panes[1], *m_panes[2], *Command(Autosave)});
    ConnectShellCommands();

    LoadPublishSettings(QFile::encodeName(SettingsFile).toStdString(), m_shared.Settings);
    // No browser window is open yet, so this puts the commands and menus into their state for an
    // empty frame.
    UpdateCommandStates();
    return true;
}

QAction* CMainFrame::Command(int id) const
{
    return m_commands->Command(id);
}

QLabel* CMainFrame::StatusPane(int index) const
{
    // Indexes 0 to 2 are the panes; anything else gives null, as does a valid index before
    // Create() has made the status band.
    return index >= 0 && index < 3 ? m_panes[index] : nullptr;
}

QList<CRavlinView*> CMainFrame::Views() const
{
    return m_template->Views();
}

void CMainFrame::SetStatusText(const QString& text)
{
    // Remembered as well as shown, so that event() can put it back after a fly-by text. A message
    // set while such a text shows replaces it at once.
    m_statusText = text;
    m_panes[0]->setText(text);
}

void CMainFrame::ConnectCommands()
{
    ConnectViewCommand(GoBack, &CRavlinView::OnGoBack);
    ConnectViewCommand(GoForward, &CRavlinView::OnGoForward);
    ConnectViewCommand(Stop, &CRavlinView::OnStop);
    ConnectViewCommand(Refresh, &CRavlinView::OnRefresh);
    ConnectViewCommand(Print, &CRavlinView::OnPrint);
    ConnectViewCommand(CloseAll, &CRavlinView::OnCloseAll);
    ConnectViewCommand(DownloadItem, &CRavlinView::OnDownloadItem);
    // Needs the font ids to be consecutive, from largest to smallest. The zoom level is the
    // distance from the end: FontSmallest gives 0, the id just before it 1, and FontLargest the
    // highest level.
    for (int id = FontLargest; id <= FontSmallest; ++id) {
        connect(Command(id), &QAction::triggered, this, [this, id] {
            if (m_activeView)
                m_activeView->OnFontSize(FontSmallest - id);
        });
    }
    // One size up or down from the window's own; beyond either end nothing changes.
    for (const auto& [id, step] : {std::pair{FontLarger, 1}, std::pair{FontSmaller, -1}}) {
        // The step is copied under its own name because a structured binding cannot be captured
        // directly before C++20.
        connect(Command(id), &QAction::triggered, this, [this, step = step] {
            if (m_activeView)
                m_activeView->OnFontSize(m_activeView->Control().ZoomLevel() + step);
        });
    }
    ConnectViewCommand(FindInPage, &CRavlinView::OnFind);
    for (const MarketPage& page : MarketPages)
        connect(Command(page.Id), &QAction::triggered, this,
                [this, id = page.Id] { OpenMarketPage(id); });
    // The exclusive or flips the full-screen bit alone. A maximised window keeps its maximised bit
    // meanwhile and is maximised again on leaving full screen.
    connect(Command(FullScreen), &QAction::triggered, this,
            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    // The address bar and the logo commands are not made yet when this runs. The lambdas capture
    // the frame and read the member when the command is triggered, so the connection can come
    // first.
    connect(Command(FocusAddress), &QAction::triggered, this,
            [this] { m_addressBar->FocusAndSelectAll(); });

    ConnectCommand(Home, &CMainFrame::OnHome);
    ConnectCommand(Help, &CMainFrame::OnHome);
    ConnectCommand(OpenHtmlFile, &CMainFrame::OnOpenHtmlFile);
    connect(Command(ChangeLogo), &QAction::triggered, this,
            [this] { m_logoCommands->OnChangeLogo(); });
    connect(Command(DefaultLogo), &QAction::triggered, this,
            [this] { m_logoCommands->OnDefaultLogo(); });
    ConnectCommand(Settings, &CMainFrame::OnSettings);
    connect(Command(DownloadList), &QAction::triggered, m_downloads, &SellerDownloads::ShowWindow);
    connect(Command(ShopList), &QAction::triggered, m_dialogs, &AssistantDialogs::OpenShopList);
    connect(Command(HistoryList), &QAction::triggered, m_dialogs,
            &AssistantDialogs::OpenHistoryList);
    connect(Command(PackageView), &QAction::triggered, m_dialogs,
            &AssistantDialogs::OpenPackageView);
    ConnectCommand(NextPane, &CMainFrame::FocusNextPane);
    // With two panes, forward and backward lead to the same place, so both commands share one
    // handler.
    ConnectCommand(PreviousPane, &CMainFrame::FocusNextPane);
    ConnectCommand(FileNew, &CMainFrame::OpenBlankWindow);
    connect(Command(AppExit), &QAction::triggered, this, &QWidget::close);
    connect(Command(WindowCascade), &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    // The framework's tile command puts the windows one above another.
    connect(Command(WindowTile), &QAction::triggered, this,
            [this] { MdiWindows::TileOneAboveAnother(*m_mdi); });
}

void CMainFrame::ConnectShellCommands()
{
    CUrlListCommands* urlLists = &m_shell->UrlLists();
    connect(Command(SaveUrlList), &QAction::triggered, urlLists, &CUrlListCommands::OnSaveUrlList);
    connect(Command(OpenUrlList), &QAction::triggered, urlLists, &CUrlListCommands::OnOpenUrlList);
    connect(Command(Autosave), &QAction::triggered, urlLists, &CUrlListCommands::OnAutosave);
    connect(urlLists, &CUrlListCommands::ListFileUsed, this, &CMainFrame::AddRecentFile);
    for (int id : {WindowList, WindowButton})
        connect(Command(id), &QAction::triggered, m_shell, &CShellCommands::OnWindowList);
    connect(Command(FavoritesTree), &QAction::triggered, m_shell, &CShellCommands::OnFavoritesTree);
}

// Kept at once, so that a list opened in a run that never ends cleanly is offered next time.
void CMainFrame::AddRecentFile(const QString& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.Save(m_services.UserProfile);
}

void CMainFrame::ConnectCommand(int id, void (CMainFrame::*handler)())
{
    connect(Command(id), &QAction::triggered, this, handler);
}

void CMainFrame::ConnectViewCommand(int id, void (CRavlinView::*handler)())
{
    // The active view is read when the command is triggered, not when it is connected, so one
    // connection serves whichever window is active then. Without one the command does nothing.
    connect(Command(id), &QAction::triggered, this, [this, handler] {
        // data() gives the plain pointer, since QPointer has no ->* operator of its own.
        if (m_activeView)
            (m_activeView.data()->*handler)();
    });
}

QToolBar* CMainFrame::CreateButtonBar(const QString& name, const QSize& iconSize,
                                      const std::vector<int>& ids)
{
    std::vector<QAction*> actions;
    for (int id : ids)
        actions.push_back(Command(id));
    // Both pairs go to both bars, although the standard bar holds only the font button and the
    // assistant bar only the market button.
    return FrameBands::ButtonBand(
        *this, name, iconSize, actions,
        {{Command(FontButton), m_menus->Font()}, {Command(MarketButton), m_menus->Market()}});
}

// The address band fills its row: the label, the address bar taking the room there is, and the
// logo animation at the right end.
QToolBar* CMainFrame::CreateAddressBand()
{
    QToolBar* band = FrameBands::Band(*this, QStringLiteral("AddressBand"), QSize(25, 25));
    auto* label = new QLabel(StringTable::AddressLabel, band);
    label->setContentsMargins(4, 0, 4, 0);
    m_addressBar = new CAddressBar(m_services.UserProfile, m_services.Market, *this, band);
    m_addressBar->setObjectName(QStringLiteral("59393"));
    m_addressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_logo = new CLogoAnimation(QSize(25, 25), band);
    m_logo->setObjectName(QStringLiteral("59394"));
    // Holds a reference to the logo, so the logo is made first. At the end the order is right too:
    // this member goes with the frame's members, before QWidget deletes its children.
    m_logoCommands = std::make_unique<LogoCommands>(*m_logo, m_services.UserProfile, *this);
    m_logoCommands->OpenFromProfile();
    band->addWidget(label);
    band->addWidget(m_addressBar);
    band->addWidget(m_logo);
    return band;
}

// True for the first call after Create() and false from then on: asking uses the flag up.
bool CMainFrame::TakeFirstWindowFlag()
{
    const bool first = m_firstWindow;
    m_firstWindow = false;
    return first;
}

QString CMainFrame::HelpPageAddress() const
{
    return FileAddress(m_services.ApplicationFolder + QStringLiteral("/help.html"));
}

bool CMainFrame::IsLogoPlaying() const
{
    return m_logoCommands->IsPlaying();
}

void CMainFrame::StartLogoAnimation()
{
    m_logoCommands->Play();
}

void CMainFrame::StopLogoAnimation()
{
    m_logoCommands->Stop();
}

void CMainFrame::SetAddressText(const QString& address)
{
    m_addressBar->SetAddressText(address);
}

int CMainFrame::FindFreeUrlSlot()
{
    return m_shared.WindowAddresses.FindFreeSlot();
}

CRavlinView* CMainFrame::NewBrowserWindow()
{
    CRavlinView* view = m_template->OpenNewDocument();
    // Any document's new title leads here, also that of a window in the background. UpdateTitle()
    // reads the active view's title, so a background change just sets the same text again.
    connect(&view->Document(), &CRavlinDoc::TitleChanged, this, &CMainFrame::UpdateTitle);
    ActivateBrowserWindow(*view);
    return view;
}

// The toolkit activates a window only while the frame has the focus; the window asked for is the
// active one whatever the focus.
void CMainFrame::ActivateBrowserWindow(CRavlinView& view)
{
    auto* window = qobject_cast<QMdiSubWindow*>(view.parentWidget());
    // This may already reach ActivateView() through subWindowActivated. The direct call below then
    // finds the view active and returns, so the view is not told twice.
    m_mdi->setActiveSubWindow(window);
    ActivateView(window);
}

void CMainFrame::ActivateBrowserWindow(QMdiSubWindow& window)
{
    if (CRavlinView* view = ViewOf(&window))
        ActivateBrowserWindow(*view);
}

void CMainFrame::OpenBlankWindow()
{
    NewBrowserWindow();
}

// Leaves title and address untouched when it returns false.
bool CMainFrame::ActivePage(QString& title, QString& address) const
{
    if (!m_activeView)
        return false;
    title = m_activeView->Document().Title();
    address = m_activeView->LocationUrl();
    return true;
}

void CMainFrame::AppendTypedAddress(const QString& address)
{
    m_addressBar->AppendAddress(address);
}

void CMainFrame::CloseAllWindows()
{
    // The shared address list is emptied before the documents close.
    m_shared.WindowAddresses.Clear();
    m_template->CloseAllDocuments();
}

bool CMainFrame::OpenItemBatchDlg(int listIndex, RunScope scope, const QString& address)
{
    m_dialogs->OpenItemBatch(listIndex, scope, address);
    return true;
}

bool CMainFrame::NavigateActiveWindow(const QString& address)
{
    if (!m_activeView)
        return false;
    m_activeView->Navigate(address);
    return true;
}

// The new window becomes the active one before it starts to navigate.
void CMainFrame::OpenInNewWindow(const QString& address)
{
    NewBrowserWindow()->Navigate(address);
}

void CMainFrame::OpenDocumentFile(const QString& path)
{
    // A FIFO or a device is no document: opening one would wait for ever or read without end.
    if (!ByteFile::IsReadable(QFile::encodeName(path).toStdString())) {
        UserPrompts::Message(this, StringTable::FailedToOpenDocument);
        return;
    }
    // A URL list is handed to the shell, which reads the addresses in it; any other readable file
    // is shown as a page of its own.
    if (CRavlinDoc::IsUrlListPath(path)) {
        m_shell->UrlLists().ReadUrlList(path);
        return;
    }
    OpenInNewWindow(FileAddress(path));
}

void CMainFrame::ActivateView(QMdiSubWindow* window)
{
    CRavlinView* view = ViewOf(window);
    // No active window while windows are still shown: the frame itself lost the focus, and its
    // active browser window stays the active one.
    if (!view && m_activeView && m_activeView->isVisible())
        return;
    if (view == m_activeView)
        return;
    // The order matters: the edit is dropped and the old view told while m_activeView still names
    // the old one. The new view is told once m_activeView names it, so whatever it asks of the
    // frame finds it active.
    m_addressBar->DropEdit();
    if (m_activeView)
        m_activeView->OnActivateView(false);
    m_activeView = view;
    if (view)
        view->OnActivateView(true);
    else
        SetAddressText(QString()); // the address of a closed page is nobody's
    UpdateCommandStates();
    UpdateTitle();
}

// Without a browser window the frame shows only what it can do by itself: the empty frame's
// file menu ("&创建文件"), the view and help menus.
void CMainFrame::UpdateCommandStates()
{
    const bool haveView = !m_activeView.isNull();
    m_commands->FollowActiveView(haveView);
    // Hiding the menu's action takes the whole menu out of the menu bar, where disabling its
    // commands would leave it to be opened.
    m_menus->Assistant()->menuAction()->setVisible(haveView);
    m_menus->Window()->menuAction()->setVisible(haveView);
}

void CMainFrame::UpdateTitle()
{
    QString title = StringTable::ApplicationTitle;
    if (m_activeView)
        title += QStringLiteral(" - ") + m_activeView->Document().Title();
    setWindowTitle(title);
}

// F6 and Shift+F6 move the keyboard between the two panes: the address bar and the page.
void CMainFrame::FocusNextPane()
{
    // The keyboard may be in a child of the address bar rather than in the bar itself, so both are
    // checked. With no focus widget isAncestorOf() is false, and the address bar gets the
    // keyboard.
    if (m_addressBar->hasFocus() || m_addressBar->isAncestorOf(focusWidget())) {
        if (m_activeView)
            m_activeView->setFocus();
        return;
    }
    m_addressBar->FocusAndSelectAll();
}

void CMainFrame::OnHome()
{
    // Serves both Home and Help, which open the application's help page in a new window.
    OpenInNewWindow(HelpPageAddress());
}

void CMainFrame::OnOpenHtmlFile()
{
    const QString path = FileToOpen::Choose(
        this, m_services.UserProfile, ProfileKeys::DocumentsFolder, StringTable::HtmlFileFilter);
    // An empty path means that no file was chosen.
    if (!path.isEmpty())
        OpenInNewWindow(FileAddress(path));
}

void CMainFrame::OnSettings()
{
    CPublishSettingsDlg dialog(m_shared.Settings, SettingsFile, this);
    // Accepted settings that did not reach the file are reported in the first pane; a cancelled
    // dialog reports nothing.
    if (UserPrompts::Exec(dialog) == QDialog::Accepted && !dialog.Saved())
        SetStatusText(QStringLiteral("设置未能写入 %1").arg(SettingsFile));
}

void CMainFrame::OpenMarketPage(int id)
{
    const MarketSettings& market = m_services.Market;
    for (const MarketPage& page : MarketPages) {
        if (page.Id == id)
            OpenInNewWindow(QString::fromStdString("http://" + market.*page.Host + page.Path));
    }
}

bool CMainFrame::event(QEvent* event)
{
    // Fly-by texts of menus and buttons show in the first pane, which gets its message back
    // when the pointer leaves.
    if (event->type() == QEvent::StatusTip && m_panes[0]) {
        // An empty tip is the sign that the pointer has left, and brings m_statusText back. The
        // pane is checked for null because such an event could come before Create() has made the
        // bands.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_panes[0]->setText(tip.isEmpty() ? m_statusText : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Quitting would cut the item under way short; the seller may let the download go on.
    if (m_shared.Slot.Held() && !UserPrompts::Ask(this, QuitDuringDownloadText)) {
        event->ignore();
        return;
    }
    // The windows closing one by one no longer rebuild the tabs.
    m_shared.Windows.ForgetAll();
    m_shared.Windows.SetClosing();
    m_template->CloseAllDocuments();
    // Reached only when the close goes through, and only if SetSavePlacementOnExit() asked for it.
    if (m_savePlacement)
        WindowPlacement::Save(*this, m_services.UserProfile);
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is let in here, web addresses included; dropEvent() then opens the local files among
    // them and passes over the rest.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
    }
    // A drag usually starts in another application's window, which still has the keyboard after
    // the drop.
    activateWindow();
}
