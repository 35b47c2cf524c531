#include "app/CRavlinView.h"

#include "app/BrowserWindowHost.h"
#include "app/CFindBar.h"
#include "app/CRavlinDoc.h"
#include "app/PageFullScreen.h"
#include "app/SharedState.h"
#include "browser/WebEngineBrowserControl.h"
#include "extract/ItemPageRules.h"
#include "platform/QtCodePage.h"
#include "shell/MdiWindows.h"
#include "uisupport/UserPrompts.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

const QString NotAnItemPage =
    QStringLiteral("请打开要下载的淘宝宝贝页面！可以下载淘宝店铺出售中的某个宝贝。");

} // namespace

CRavlinView::CRavlinView(BrowserWindowHost& host, WebProfile& web, CRavlinDoc& doc, QWidget* parent)
    : QWidget(parent), m_host(host), m_doc(doc), m_control(new WebEngineBrowserControl(web, this)),
      m_findBar(new CFindBar(*m_control->View(), *this)),
      m_fullScreen(new PageFullScreen(*m_control->View()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_control->View());
    layout->addWidget(m_findBar);
    setFocusProxy(m_control->View());

    connect(m_control, &WebEngineBrowserControl::BeforeNavigate, this,
            &CRavlinView::OnBeforeNavigate);
    connect(m_control->View(), &QWebEngineView::titleChanged, this, &CRavlinView::OnTitleChange);
    connect(m_control->View(), &QWebEngineView::urlChanged, this, &CRavlinView::OnAddressChange);
    // A window the page opens on its own becomes a new browser window of the frame.
    m_control->SetNewWindowFactory([this]() -> WebEngineBrowserControl* {
        CRavlinView* view = m_host.NewBrowserWindow();
        return view ? &view->Control() : nullptr;
    });
    m_host.Shared().Windows.Register(std::string(), MdiWindows::KeyOf(this));
}

// A closed window stops the logo, leaves its slot blank for the next new window and loses its
// tab.
CRavlinView::~CRavlinView()
{
    // The web view outlives this object by a moment; what it reports from now on goes nowhere.
    m_control->SetNewWindowFactory({});
    m_control->disconnect(this);
    m_control->View()->disconnect(this);

    m_host.StopLogoAnimation();
    SharedState& shared = m_host.Shared();
    if (!m_firstTitle && !shared.WindowAddresses.Empty())
        shared.WindowAddresses.Write(m_slot, std::string());
    shared.Windows.Unregister(MdiWindows::KeyOf(this));
}

QString CRavlinView::LocationUrl() const
{
    return m_control->LocationUrl();
}

void CRavlinView::Navigate(const QString& address)
{
    m_control->Navigate(address);
}

void CRavlinView::OnInitialUpdate()
{
    m_host.Shared().Windows.SetTitle(m_doc.Title().toStdString(), MdiWindows::KeyOf(this));
    m_control->SetSilent(true);
    if (m_host.TakeFirstWindowFlag())
        Navigate(m_host.HelpPageAddress());
}

void CRavlinView::OnActivateView(bool active)
{
    m_host.Shared().Windows.Activate(active, MdiWindows::KeyOf(this));
    m_active = active;
    if (!active)
        return;
    update();
    if (m_navigating)
        m_host.StartLogoAnimation();
    else
        m_host.StopLogoAnimation();
    m_host.SetAddressText(LocationUrl());
}

void CRavlinView::OnBeforeNavigate(const QString&)
{
    m_navigating = true;
    if (m_active)
        m_host.StartLogoAnimation();
}

void CRavlinView::OnTitleChange(const QString& title)
{
    m_doc.SetTitle(title);
    m_host.Shared().Windows.SetTitle(title.toStdString(), MdiWindows::KeyOf(this));
    if (m_firstTitle)
        TakeAddressSlot();
    else if (!m_host.Shared().WindowAddresses.Empty())
        m_host.Shared().WindowAddresses.Write(m_slot, QtCodePage::ToGbk(LocationUrl()));
    m_firstTitle = false;
}

// The address bar shows where the active window is, whatever took it there; a window in the
// background leaves the bar to the active one.
void CRavlinView::OnAddressChange()
{
    if (m_active)
        m_host.SetAddressText(LocationUrl());
}

// The first title gives the window its slot: the first blank one (a closed window's), or a new
// one at the end.
void CRavlinView::TakeAddressSlot()
{
    WindowAddressList& addresses = m_host.Shared().WindowAddresses;
    const std::string address = QtCodePage::ToGbk(LocationUrl());
    m_slot = m_host.FindFreeUrlSlot();
    if (m_slot >= 0)
        addresses.Write(m_slot, address);
    else
        m_slot = addresses.Append(address);
}

void CRavlinView::OnGoBack()
{
    m_control->GoBack();
}

void CRavlinView::OnGoForward()
{
    m_control->GoForward();
}

void CRavlinView::OnStop()
{
    m_control->Stop();
    if (m_active)
        m_host.StopLogoAnimation();
    m_navigating = false;
}

void CRavlinView::OnRefresh()
{
    m_control->Refresh();
}

void CRavlinView::OnPrint()
{
    m_control->Print(this);
}

void CRavlinView::OnFontSize(int level)
{
    m_control->SetZoomLevel(level);
}

void CRavlinView::OnFind()
{
    m_findBar->Open();
}

void CRavlinView::OnCloseAll()
{
    m_host.CloseAllWindows();
}

void CRavlinView::OnDownloadItem()
{
    const QString address = LocationUrl();
    if (!ItemPageRules::IsItemAddress(address.toStdString(), m_host.Market())) {
        UserPrompts::Message(this, NotAnItemPage);
        return;
    }
    m_host.Shared().Record.TitleOverride =
        ItemPageRules::TitleBeforeMarketSuffix(QtCodePage::ToGbk(m_doc.Title()));
    m_host.OpenItemBatchDlg(-1, RunScope::SingleItem, address);
}
