// Longer than our usual 500 lines for a reason: the main window answers both host interfaces
// (browser windows and shell), wires every command to its handler and builds its menus, a few
// lines each. What stands on its own lives beside it: the command table (FrameCommands), the bands
// (FrameBands), the logo commands (LogoCommands) and the open-file dialogs (FileToOpen).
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
#include "app/LogoCommands.h"
#include "app/RecentFileList.h"
#include "app/UiResources.h"
#include "app/WindowPlacement.h"
#include "package/CHistoryBatchDlg.h"
#include "batch/CHistoryListDlg.h"
#include "batch/CShopListDlg.h"
#include "extract/PublishSettingsFile.h"
#include "package/CItemBatchDlg.h"
#include "package/LocalClock.h"
#include "platform/ByteFile.h"
#include "platform/MarketSettings.h"
#include "platform/Profile.h"
#include "platform/Timing.h"
#include "shell/CAddressBar.h"
#include "shell/CShellCommands.h"
#include "shell/CUrlListCommands.h"
#include "shell/MdiWindows.h"
#include "shell/TypedAddressHistory.h"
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
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolBar>

namespace {

using namespace CommandId;

struct MarketPage
{
    int Id;
    std::string MarketSettings::*Host;
    const char* Path;
};

const MarketPage MarketPages[] = {
    {MarketHome, &MarketSettings::HomeHost, "/"},
    {MyMarket, &MarketSettings::MemberHost, "/my_taobao.htm"},
    {ItemsOnSale, &MarketSettings::SellerHost, "/auction/goods/goods_on_sale.htm"},
    {ItemsSold, &MarketSettings::TradeHost, "/trade/itemlist/list_sold_items.htm"},
    {ItemsInStock, &MarketSettings::SellerHost, "/auction/goods/goods_in_stock.htm"},
};

const std::vector<int> StandardButtons{GoBack,   GoForward,    Stop,       Refresh, Home,
                                       CloseAll, WindowButton, FontButton, Print,   FavoritesTree};
const std::vector<int> AssistantButtons{Help,     DownloadItem, MarketButton,
                                        Settings, ShopList,     HistoryList};

QString FileAddress(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
}

// "&1 …", "&2 …" after a separator: the files of the file menu, the windows of the window menu.
QList<QAction*> AddNumberedItems(QMenu* menu, const QStringList& texts)
{
    QList<QAction*> items;
    if (!texts.isEmpty())
        menu->addSeparator();
    for (int index = 0; index < texts.size(); ++index)
        items.append(menu->addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(texts.at(index))));
    return items;
}

CRavlinView* ViewOf(QMdiSubWindow* window)
{
    auto* frame = qobject_cast<CChildFrame*>(window);
    return frame ? &frame->View() : nullptr;
}

} // namespace

const QString CMainFrame::SettingsFile = QStringLiteral("set.txt");

CMainFrame::CMainFrame(AppServices& services, RecentFileList& recentFiles)
    : m_services(services), m_recentFiles(recentFiles)
{
    LoadUiResources();
}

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
    setCentralWidget(m_mdi);
    m_template = std::make_unique<CDocTemplate>(*m_mdi, *this, m_services.Web);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &CMainFrame::ActivateView);

    m_commands = std::make_unique<FrameCommands>(*this);
    ConnectCommands();
    CreateMenus();
    addToolBar(CreateButtonBar(QStringLiteral("StandardBar"), QSize(22, 22), StandardButtons));
    QToolBar* assistant =
        CreateButtonBar(QStringLiteral("AssistantBar"), QSize(32, 32), AssistantButtons);
    assistant->setStyleSheet(QStringLiteral("QToolButton { min-width: 60px; max-width: 90px; }"));
    addToolBar(assistant);
    addToolBarBreak();
    addToolBar(CreateAddressBand());
    addToolBarBreak();
    addToolBar(FrameBands::StatusBand(*this, m_panes));
    m_shell = new CShellCommands(*this, m_services.UserProfile, *m_mdi,
                                 ShellPlaces{*m_panes[1], *m_panes[2], *Command(Autosave)});
    ConnectShellCommands();

    LoadPublishSettings(QFile::encodeName(SettingsFile).toStdString(), m_shared.Settings);
    UpdateCommandStates();
    return true;
}

QAction* CMainFrame::Command(int id) const
{
    return m_commands->Command(id);
}

QLabel* CMainFrame::StatusPane(int index) const
{
    return index >= 0 && index < 3 ? m_panes[index] : nullptr;
}

QList<CRavlinView*> CMainFrame::Views() const
{
    return m_template->Views();
}

void CMainFrame::SetStatusText(const QString& text)
{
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
    for (int id = FontLargest; id <= FontSmallest; ++id) {
        connect(Command(id), &QAction::triggered, this, [this, id] {
            if (m_activeView)
                m_activeView->OnFontSize(FontSmallest - id);
        });
    }
    for (const MarketPage& page : MarketPages)
        connect(Command(page.Id), &QAction::triggered, this,
                [this, id = page.Id] { OpenMarketPage(id); });

    ConnectCommand(Home, &CMainFrame::OnHome);
    ConnectCommand(Help, &CMainFrame::OnHome);
    ConnectCommand(OpenHtmlFile, &CMainFrame::OnOpenHtmlFile);
    connect(Command(ChangeLogo), &QAction::triggered, this,
            [this] { m_logoCommands->OnChangeLogo(); });
    connect(Command(DefaultLogo), &QAction::triggered, this,
            [this] { m_logoCommands->OnDefaultLogo(); });
    ConnectCommand(Settings, &CMainFrame::OnSettings);
    ConnectCommand(ShopList, &CMainFrame::OnShopList);
    ConnectCommand(HistoryList, &CMainFrame::OnHistoryList);
    ConnectCommand(NextPane, &CMainFrame::FocusNextPane);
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
    for (int id : {WindowList, WindowButton})
        connect(Command(id), &QAction::triggered, m_shell, &CShellCommands::OnWindowList);
    connect(Command(FavoritesTree), &QAction::triggered, m_shell, &CShellCommands::OnFavoritesTree);
}

void CMainFrame::ConnectCommand(int id, void (CMainFrame::*handler)())
{
    connect(Command(id), &QAction::triggered, this, handler);
}

void CMainFrame::ConnectViewCommand(int id, void (CRavlinView::*handler)())
{
    connect(Command(id), &QAction::triggered, this, [this, handler] {
        if (m_activeView)
            (m_activeView.data()->*handler)();
    });
}

// The browser menu: file first, "收藏" fourth, the window menu fifth. "收藏" stays hidden until
// favorites can be shown in it.
void CMainFrame::CreateMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::FillFileMenu);
    FillFileMenu();

    m_fontMenu = new QMenu(QStringLiteral("字体"), this);
    for (int id = FontLargest; id <= FontSmallest; ++id)
        m_fontMenu->addAction(Command(id));
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("查看(&V)"));
    viewMenu->addMenu(m_fontMenu);
    viewMenu->addSeparator();
    viewMenu->addAction(Command(ChangeLogo));
    viewMenu->addAction(Command(DefaultLogo));

    m_marketMenu = new QMenu(QStringLiteral("网站入口"), this);
    for (const MarketPage& page : MarketPages)
        m_marketMenu->addAction(Command(page.Id));
    m_assistantMenu = menuBar()->addMenu(QStringLiteral("助手(&A)"));
    m_assistantMenu->addAction(Command(DownloadItem));
    m_assistantMenu->addAction(Command(ShopList));
    m_assistantMenu->addAction(Command(HistoryList));
    m_assistantMenu->addMenu(m_marketMenu);

    m_favoritesMenu = menuBar()->addMenu(QStringLiteral("收藏"));
    m_favoritesMenu->menuAction()->setVisible(false);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);
    FillWindowMenu();

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    helpMenu->addAction(Command(Help));
    helpMenu->addSeparator();
    helpMenu->addAction(Command(AppAbout));
}

void CMainFrame::FillFileMenu()
{
    m_fileMenu->clear();
    m_fileMenu->addAction(Command(NewBrowser));
    m_fileMenu->addAction(Command(OpenHtmlFile));
    m_fileMenu->addAction(Command(OpenUrlList));
    m_fileMenu->addAction(Command(SaveUrlList));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(Command(Print));
    const QStringList recent = m_recentFiles.Entries();
    const QList<QAction*> entries = AddNumberedItems(m_fileMenu, recent);
    for (int index = 0; index < entries.size(); ++index) {
        // A file opened from here never stays open as a document, so, like any file the list
        // cannot open, it leaves the list.
        connect(entries.at(index), &QAction::triggered, this,
                [this, index, path = recent.at(index)] {
                    m_recentFiles.Remove(index);
                    OpenDocumentFile(path);
                });
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(Command(AppExit));
}

void CMainFrame::FillWindowMenu()
{
    m_windowMenu->clear();
    m_windowMenu->addAction(Command(WindowCascade));
    m_windowMenu->addAction(Command(WindowTile));
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(Command(WindowList));
    m_windowMenu->addAction(Command(Autosave));
    m_windowMenu->addAction(Command(RemindWindow));
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    QStringList titles;
    for (QMdiSubWindow* window : windows)
        titles.append(window->windowTitle());
    const QList<QAction*> entries = AddNumberedItems(m_windowMenu, titles);
    for (int index = 0; index < entries.size(); ++index) {
        QMdiSubWindow* window = windows.at(index);
        entries.at(index)->setCheckable(true);
        entries.at(index)->setChecked(ViewOf(window) == m_activeView);
        connect(entries.at(index), &QAction::triggered, this,
                [this, window] { m_mdi->setActiveSubWindow(window); });
    }
}

QToolBar* CMainFrame::CreateButtonBar(const QString& name, const QSize& iconSize,
                                      const std::vector<int>& ids)
{
    std::vector<QAction*> actions;
    for (int id : ids)
        actions.push_back(Command(id));
    return FrameBands::ButtonBand(
        *this, name, iconSize, actions,
        {{Command(FontButton), m_fontMenu}, {Command(MarketButton), m_marketMenu}});
}

// The address band fills its row: the label, the address bar taking the room there is, and the
// logo animation at the right end.
QToolBar* CMainFrame::CreateAddressBand()
{
    QToolBar* band = FrameBands::Band(*this, QStringLiteral("AddressBand"), QSize(25, 25));
    auto* label = new QLabel(StringTable::AddressLabel, band);
    label->setContentsMargins(4, 0, 4, 0);
    m_addressBar = new CAddressBar(m_services.UserProfile, *this, band);
    m_addressBar->setObjectName(QStringLiteral("59393"));
    m_addressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_logo = new CLogoAnimation(QSize(25, 25), band);
    m_logo->setObjectName(QStringLiteral("59394"));
    m_logoCommands = std::make_unique<LogoCommands>(*m_logo, m_services.UserProfile, *this);
    m_logoCommands->OpenFromProfile();
    band->addWidget(label);
    band->addWidget(m_addressBar);
    band->addWidget(m_logo);
    return band;
}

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
    connect(&view->Document(), &CRavlinDoc::TitleChanged, this, &CMainFrame::UpdateTitle);
    ActivateBrowserWindow(*view);
    return view;
}

// The toolkit activates a window only while the frame has the focus; the window asked for is the
// active one whatever the focus.
void CMainFrame::ActivateBrowserWindow(CRavlinView& view)
{
    auto* window = qobject_cast<QMdiSubWindow*>(view.parentWidget());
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
    m_shared.WindowAddresses.Clear();
    m_template->CloseAllDocuments();
}

// The item download dialog takes this over when it exists; until then the request is kept and
// the status pane says what was asked for.
bool CMainFrame::OpenItemBatchDlg(int listIndex, int singleItem, const QString& address)
{
    m_itemRequest = ItemDownloadRequest{listIndex, singleItem, address};
    if (!m_itemBatchDlg) {
        m_itemBatchDlg =
            new CItemBatchDlg(DownloadContext(), DataPackageLayout(), m_services.Web, this);
        // The list dialog marks what the download got when the download dialog closes.
        connect(&m_itemBatchDlg->Flow(), &ItemDownloadFlow::MarkDownloaded, this, [this] {
            if (m_shopListDlg)
                m_shopListDlg->Flow().OnMarkDownloaded();
        });
    }
    m_itemBatchDlg->SetRunTarget(listIndex, singleItem, address);
    m_itemBatchDlg->show();
    m_itemBatchDlg->raise();
    m_itemBatchDlg->activateWindow();
    return true;
}

// The history batch dialog is made once and told what the next "下载" downloads.
bool CMainFrame::OpenHistoryBatchDlg(int listIndex, int singleItem)
{
    if (!m_historyBatchDlg) {
        m_historyBatchDlg = new CHistoryBatchDlg(DownloadContext(), DataPackageLayout(), this);
        // The history list marks what the download got when the download dialog closes.
        connect(m_historyBatchDlg, &CHistoryBatchDlg::MarkDownloaded, this, [this] {
            if (m_historyListDlg)
                m_historyListDlg->MarkDownloaded();
        });
    }
    m_historyBatchDlg->SetRunTarget(listIndex, singleItem);
    m_historyBatchDlg->show();
    m_historyBatchDlg->raise();
    m_historyBatchDlg->activateWindow();
    return true;
}

CHistoryBatchDlg* CMainFrame::HistoryBatchDlg() const
{
    return m_historyBatchDlg;
}

ItemDownloadContext CMainFrame::DownloadContext()
{
    return {m_shared.Record,    m_shared.Settings,  m_shared.Properties,  m_shared.Batch,
            m_services.Market,  m_services.Network, m_services.Transfers, Timing::Real(),
            LocalClock::Real(), m_shared.Download};
}

// The data package goes into the current directory; the application's own template serves when
// it has no "moban.csv".
PackageLayout CMainFrame::DataPackageLayout() const
{
    return PackageLayout(
        ".", QFile::encodeName(m_services.ApplicationFolder + QStringLiteral("/moban.csv"))
                 .toStdString());
}

// "下载店铺": the shop list dialog, made once and prepared afresh for every request. One list
// dialog at a time holds the batch list: the history list goes.
void CMainFrame::OnShopList()
{
    if (m_historyListDlg)
        m_historyListDlg->close();
    if (!m_shopListDlg) {
        QStringList typed;
        for (const std::string& address : TypedAddressHistory(m_services.UserProfile).Load())
            typed.append(QString::fromStdString(address));
        m_shopListDlg = new CShopListDlg(
            ShopListContext{m_shared.Batch, m_services.Market, m_services.Network,
                            m_services.Transfers, Timing::Real(), "."},
            m_services.Web, typed,
            [this](int listIndex, int singleItem) {
                OpenItemBatchDlg(listIndex, singleItem, QString());
            },
            this);
    }
    m_shopListDlg->PrepareList();
    m_shopListDlg->show();
    m_shopListDlg->raise();
    m_shopListDlg->activateWindow();
}

// "历史宝贝": the history list dialog, made once and prepared afresh for every request; the shop
// list gives the batch list up to it.
void CMainFrame::OnHistoryList()
{
    if (m_shopListDlg)
        m_shopListDlg->close();
    if (!m_historyListDlg) {
        m_historyListDlg = new CHistoryListDlg(
            HistoryListContext{m_shared.Batch, m_services.Market, Timing::Real(), "."},
            m_services.Web, [this](const QString& address) { OpenInNewWindow(address); }, this);
        connect(m_historyListDlg, &CHistoryListDlg::BatchDownloadRequested, this,
                &CMainFrame::OpenHistoryBatchDlg);
    }
    m_historyListDlg->PrepareList();
    m_historyListDlg->raise();
    m_historyListDlg->activateWindow();
}

bool CMainFrame::NavigateActiveWindow(const QString& address)
{
    if (!m_activeView)
        return false;
    m_activeView->Navigate(address);
    return true;
}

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
    m_assistantMenu->menuAction()->setVisible(haveView);
    m_windowMenu->menuAction()->setVisible(haveView);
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
    if (m_addressBar->hasFocus() || m_addressBar->isAncestorOf(focusWidget())) {
        if (m_activeView)
            m_activeView->setFocus();
        return;
    }
    m_addressBar->setFocus();
}

void CMainFrame::OnHome()
{
    OpenInNewWindow(HelpPageAddress());
}

void CMainFrame::OnOpenHtmlFile()
{
    const QString path = FileToOpen::Choose(this, m_services.UserProfile, "Documents default path",
                                            StringTable::HtmlFileFilter);
    if (!path.isEmpty())
        OpenInNewWindow(FileAddress(path));
}

void CMainFrame::OnSettings()
{
    CPublishSettingsDlg dialog(m_shared.Settings, SettingsFile, this);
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
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_panes[0]->setText(tip.isEmpty() ? m_statusText : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The windows closing one by one no longer rebuild the tabs.
    m_shared.Windows.ForgetAll();
    m_shared.Windows.SetClosing();
    m_template->CloseAllDocuments();
    if (m_savePlacement)
        WindowPlacement::Save(*this, m_services.UserProfile);
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
    }
    activateWindow();
}
