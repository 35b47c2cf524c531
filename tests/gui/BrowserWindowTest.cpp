#include "ClosedPort.h"
#include "ShellFixture.h"

#include "app/CRavlinDoc.h"
#include "app/CommandIds.h"
#include "app/SharedState.h"
#include "platform/CodePage.h"
#include "shell/CAddressBar.h"
#include "shell/CShellCommands.h"
#include "shell/CWindowTabBar.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace {

std::vector<std::string> Slots(CMainFrame& frame)
{
    return frame.Shared().WindowAddresses.Slots();
}

} // namespace

class BrowserWindowTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Start();
        WaitForLoad(*Frame().ActiveView());
    }

    CRavlinView& OpenWindowOn(const QString& address)
    {
        CRavlinView* view = Frame().NewBrowserWindow();
        view->Navigate(address);
        EXPECT_TRUE(WaitForLoad(*view)) << address.toStdString();
        return *view;
    }

    static void Close(CRavlinView& view) { delete view.parentWidget(); }

    QString BarText() const { return Frame().AddressBar().currentText(); }

    // Waits until the bar shows address (a navigation reports its address before it loads).
    bool BarShows(const QString& address) const
    {
        return QTest::qWaitFor([&] { return BarText() == address; }, LoadWait);
    }

    // Follows the page's own link, as a click does.
    static void FollowLink(CRavlinView& view)
    {
        view.Control().RunScript("document.getElementById('next').click()",
                                 BrowserControl::ScriptWorld::Page);
    }
};

TEST_F(BrowserWindowTest, NewBrowserWindowOpensOnTheActiveWindowsAddress)
{
    const QString page = WritePage("page.html", "<title>page</title>");
    OpenWindowOn(page);

    Trigger(CommandId::NewBrowser);
    EXPECT_EQ(Frame().Views().size(), 3);
    EXPECT_EQ(Frame().ActiveView()->LocationUrl(), page);

    Trigger(CommandId::FileNew); // a window that has not navigated has no address to copy
    Trigger(CommandId::NewBrowser);
    EXPECT_EQ(Frame().Views().size(), 5);
    EXPECT_TRUE(Frame().ActiveView()->LocationUrl().isEmpty());
}

// A window left beyond the edge of a frame made smaller is reached by scrolling the area.
TEST_F(BrowserWindowTest, WindowsStayReachableWhenTheFrameIsMadeSmaller)
{
    Frame().resize(1200, 900);
    QWidget* window = Frame().ActiveView()->parentWidget();
    while (window && !qobject_cast<QMdiSubWindow*>(window))
        window = window->parentWidget();
    ASSERT_NE(window, nullptr);
    window->setGeometry(700, 500, 400, 300);
    Frame().resize(500, 400);
    auto* area = qobject_cast<QMdiArea*>(Frame().centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [area] {
            return area->horizontalScrollBar()->maximum() > 0 &&
                   area->verticalScrollBar()->maximum() > 0;
        },
        LoadWait))
        << "the window beyond the edge cannot be reached";
}

TEST_F(BrowserWindowTest, NewBrowserWindowWithNoWindowOpenOpensExactlyOneBlankWindow)
{
    Trigger(CommandId::CloseAll);
    ASSERT_TRUE(Frame().Views().isEmpty());
    EXPECT_FALSE(Frame().Command(CommandId::GoBack)->isEnabled());

    Trigger(CommandId::NewBrowser);
    ASSERT_EQ(Frame().Views().size(), 1);
    EXPECT_TRUE(Frame().Views().first()->LocationUrl().isEmpty());
    EXPECT_TRUE(Frame().Command(CommandId::GoBack)->isEnabled());
}

TEST_F(BrowserWindowTest, WindowAPageOpensBecomesANewBrowserWindow)
{
    CRavlinView& opener = OpenWindowOn(WritePage("opener.html", "<title>opener</title>"));
    const QString target = WritePage("opened.html", "<title>opened</title>");

    opener.Control().RunScript(QString("window.open('%1')").arg(target),
                               BrowserControl::ScriptWorld::Page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Frame().Views().size() == 3; }, LoadWait));
    CRavlinView* opened = Frame().Views().last();
    EXPECT_EQ(Frame().ActiveView(), opened);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened->LocationUrl() == target; }, LoadWait));
}

// Each window that has had a title keeps its address in its own slot; a closed window's slot
// is blank until the next window takes it, so a saved list keeps the windows' order.
TEST_F(BrowserWindowTest, ClosedWindowsLeaveTheirSlotForTheNextNewWindow)
{
    const QString help = Frame().HelpPageAddress();
    const QString a = WritePage("a.html", "<title>a</title>");
    const QString b = WritePage("b.html", "<title>b</title>");
    const QString c = WritePage("c.html", "<title>c</title>");
    OpenWindowOn(a);
    CRavlinView& second = OpenWindowOn(b);
    ASSERT_EQ(Slots(Frame()),
              (std::vector<std::string>{help.toStdString(), a.toStdString(), b.toStdString()}));

    Close(second);
    EXPECT_EQ(Slots(Frame())[2], "");
    Frame().NewBrowserWindow(); // no title yet: no slot
    EXPECT_EQ(Slots(Frame()).size(), 3u);
    CRavlinView& third = OpenWindowOn(c);
    EXPECT_EQ(third.Slot(), 2);
    EXPECT_EQ(Slots(Frame())[2], c.toStdString());

    third.Navigate(a);
    WaitForLoad(third);
    EXPECT_EQ(Slots(Frame())[2], a.toStdString());

    Trigger(CommandId::CloseAll);
    EXPECT_TRUE(Slots(Frame()).empty());
    EXPECT_TRUE(Frame().Views().isEmpty());
}

// The logo plays from the start of a navigation of the active window until that window is
// stopped or closed, or a window that is not navigating becomes the active one.
TEST_F(BrowserWindowTest, LogoFollowsTheActiveWindowsNavigation)
{
    CRavlinView& loading = OpenWindowOn(WritePage("page.html", "<title>page</title>"));
    EXPECT_TRUE(Frame().IsLogoPlaying()); // loading to the end does not stop it

    CRavlinView* idle = Frame().NewBrowserWindow();
    EXPECT_FALSE(Frame().IsLogoPlaying());

    Frame().ActivateBrowserWindow(loading);
    EXPECT_TRUE(Frame().IsLogoPlaying());
    EXPECT_EQ(Frame().AddressBar().currentText(), loading.LocationUrl());

    Trigger(CommandId::Stop);
    EXPECT_FALSE(Frame().IsLogoPlaying());
    EXPECT_FALSE(loading.IsNavigating());
    EXPECT_FALSE(idle->IsActive());
}

TEST_F(BrowserWindowTest, DownloadItemTakesOnlyMarketplacePagesAndCutsTheTitle)
{
    struct Case
    {
        QString Address;
        const char* Title;
        bool Accepted;
        const char* TitleOverride;
    };
    // The item host here is a loopback address where nothing listens.
    m_market.ItemHost = "127.0.0.1";
    const QString itemPage =
        QString::fromStdString("http://" + ClosedPort::Address() + "/item.htm?id=1");
    const QString otherPage = WritePage("item.html", "<title>item</title>");
    const Case cases[] = {
        {itemPage, "连衣裙 - 淘宝网", true, "连衣裙"},
        {itemPage, "T恤-淘宝网", true, "T恤"},
        {itemPage, "没有后缀的标题", true, ""},
        {otherPage + "?shop=item.taobao.com", "连衣裙 - 淘宝网", false, "unchanged"},
    };
    for (const Case& test : cases) {
        CRavlinView& view = OpenWindowOn(test.Address);
        view.OnTitleChange(QString::fromUtf8(test.Title));
        Frame().Shared().Record.TitleOverride = "unchanged";
        Frame().OpenItemBatchDlg(0, RunScope::Batch, QString());

        Trigger(CommandId::DownloadItem);

        const ItemDownloadRequest& request = Frame().LastItemRequest();
        EXPECT_EQ(Frame().Shared().Record.TitleOverride, CodePage::Utf8ToGbk(test.TitleOverride))
            << test.Address.toStdString();
        if (test.Accepted) {
            EXPECT_EQ(request.ListIndex, -1);
            EXPECT_EQ(request.Scope, RunScope::SingleItem);
            EXPECT_EQ(request.Address, view.LocationUrl());
            EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
        } else {
            EXPECT_EQ(request.ListIndex, 0) << "nothing handed over";
            EXPECT_EQ(
                UserPrompts::TakeMessages(),
                QStringList{"请打开要下载的淘宝宝贝页面！可以下载淘宝店铺出售中的某个宝贝。"});
        }
    }
}

TEST_F(BrowserWindowTest, OpenedFilesAndHtmlFilesOpenNewWindowsOnThemselves)
{
    const QString page = WritePage("shown.html", "<title>shown</title>");
    UserPrompts::QueueFileAnswer(Path("shown.html"));
    Trigger(CommandId::OpenHtmlFile);
    EXPECT_EQ(Frame().ActiveView()->LocationUrl(), page);
    EXPECT_EQ(m_profile->GetString("Settings", "Documents default path", ""),
              Path("").toStdString());

    Trigger(CommandId::OpenHtmlFile); // cancelled: nothing opens
    EXPECT_EQ(Frame().Views().size(), 2);

    Frame().OpenDocumentFile(Path("missing.html"));
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"打开文档失败。"});
    WritePage("LIST.LHTM", (page + "\r\n").toStdString());
    Frame().OpenDocumentFile(Path("LIST.LHTM")); // a URL list, whatever the case of its name
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
    EXPECT_EQ(Frame().Views().size(), 3);
}

// A key typed in the address bar goes to the bar itself (the focus widget), not to its field.
TEST_F(BrowserWindowTest, EnterInTheAddressBarGoesToTheTypedAddress)
{
    const QString page = WritePage("typed.html", "<title>typed</title>");
    CAddressBar& bar = Frame().AddressBar();
    bar.setFocus();
    bar.lineEdit()->selectAll();
    QTest::keyClicks(bar.lineEdit(), page);
    QTest::keyClick(&bar, Qt::Key_Return);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Frame().ActiveView()->LocationUrl() == page; }, LoadWait));
    EXPECT_EQ(Frame().Views().size(), 1);
}

TEST_F(BrowserWindowTest, TileCommandPutsTheWindowsOneAboveAnother)
{
    Trigger(CommandId::FileNew);
    Trigger(CommandId::WindowTile);
    const QList<CRavlinView*> views = Frame().Views();
    ASSERT_EQ(views.size(), 2);
    const QRect first = views.at(0)->parentWidget()->geometry();
    const QRect second = views.at(1)->parentWidget()->geometry();
    EXPECT_EQ(first.left(), second.left());
    EXPECT_EQ(first.width(), second.width());
    EXPECT_NE(first.top(), second.top());
}

// Every way the active window goes somewhere puts its new address into the bar: a link, back and
// forward, a redirect, and the new windows of "新窗口" and of the frame's own commands.
TEST_F(BrowserWindowTest, AddressBarFollowsEveryNavigationOfTheActiveWindow)
{
    const QString last = WritePage("last.html", "<title>last</title>");
    const QString redirect = WritePage(
        "redirect.html", "<script>location.replace('last.html')</script><title>redirect</title>");
    const QString second =
        WritePage("second.html", "<title>second</title><a id=next href='redirect.html'>next</a>");
    const QString first =
        WritePage("first.html", "<title>first</title><a id=next href='second.html'>next</a>");
    CRavlinView& view = OpenWindowOn(first);
    EXPECT_EQ(BarText(), first);

    FollowLink(view);
    EXPECT_TRUE(BarShows(second));
    WaitForLoad(view);
    // Asked for by the browser, so that the page it leaves stays in the history to go back to.
    view.Navigate(redirect);
    EXPECT_TRUE(BarShows(last)) << "a redirect shows where it ends";
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.LocationUrl() == last; }, LoadWait));

    Trigger(CommandId::GoBack);
    EXPECT_TRUE(BarShows(second));
    WaitForLoad(view);
    Trigger(CommandId::GoForward);
    EXPECT_TRUE(BarShows(last));

    Trigger(CommandId::NewBrowser);
    EXPECT_NE(Frame().ActiveView(), &view);
    EXPECT_TRUE(BarShows(last));
    Trigger(CommandId::Home);
    EXPECT_TRUE(BarShows(Frame().HelpPageAddress()));
}

TEST_F(BrowserWindowTest, AddressBarNeverShowsTheAddressOfAWindowInTheBackground)
{
    const QString shown = WritePage("shown.html", "<title>shown</title>");
    const QString hidden = WritePage("hidden.html", "<title>hidden</title>");
    CRavlinView& background = OpenWindowOn(shown);
    CRavlinView& active = OpenWindowOn(shown + "?active");
    ASSERT_EQ(Frame().ActiveView(), &active);

    background.Navigate(hidden);
    WaitForLoad(background);
    EXPECT_EQ(BarText(), shown + "?active");

    Frame().ActivateBrowserWindow(background);
    EXPECT_EQ(BarText(), hidden);
    Trigger(CommandId::CloseAll);
    EXPECT_EQ(BarText(), "") << "no window, no address";
}

// What the user is typing into the bar is theirs until it is sent or the bar is left.
TEST_F(BrowserWindowTest, NavigationLeavesWhatTheUserIsTypingInTheBar)
{
    const QString page = WritePage("page.html", "<title>page</title>");
    const QString other = WritePage("other.html", "<title>other</title>");
    CRavlinView& view = OpenWindowOn(page);
    CAddressBar& bar = Frame().AddressBar();
    bar.setFocus();
    bar.lineEdit()->selectAll();
    QTest::keyClicks(bar.lineEdit(), "half typed");

    view.Navigate(other);
    WaitForLoad(view);
    EXPECT_EQ(BarText(), "half typed");

    view.setFocus();
    view.Navigate(page);
    EXPECT_TRUE(BarShows(page));
}

// An edit half typed for one window is not sent to another: a click on another window's tab
// shows that window's address, and Enter then stays where that window is.
TEST_F(BrowserWindowTest, ActivatingAWindowShowsItsAddressAndDropsAnUnfinishedEdit)
{
    const QString first = WritePage("first.html", "<title>first</title>");
    const QString second = WritePage("second.html", "<title>second</title>");
    CRavlinView& firstView = OpenWindowOn(first);
    CRavlinView& secondView = OpenWindowOn(second);
    CAddressBar& bar = Frame().AddressBar();
    bar.setFocus();
    bar.lineEdit()->selectAll();
    QTest::keyClicks(bar.lineEdit(), WritePage("missing.html", "") + "?typed");

    CWindowTabBar& tabs = Frame().Shell().TabBar();
    const int firstTab = 1; // after the help page's
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(firstTab).center());
    ASSERT_EQ(Frame().ActiveView(), &firstView);
    EXPECT_EQ(BarText(), first);

    QSignalSpy loaded(&firstView.Control(), &BrowserControl::DocumentComplete);
    QTest::keyClick(&bar, Qt::Key_Return);
    EXPECT_TRUE(loaded.wait(LoadWait));
    EXPECT_EQ(firstView.LocationUrl(), first);
    EXPECT_EQ(secondView.LocationUrl(), second);
}
