// What a seller's browser window does besides showing pages: find in page, the keys people
// expect, windows a page's script opened, words typed into the address bar, and the languages
// the requests ask for. Pages come from the test's folder or a server on 127.0.0.1.

#include "RecordingServer.h"
#include "ShellFixture.h"

#include "app/CFindBar.h"
#include "app/CRavlinDoc.h"
#include "app/CommandIds.h"
#include "app/PageFullScreen.h"
#include "shell/CAddressBar.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWebEngineView>

namespace {

using namespace CommandId;

class EverydayBrowsingTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Start();
        WaitForLoad(*Frame().ActiveView());
        QApplication::setActiveWindow(&Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    CRavlinView& OpenWindowOn(const QString& address)
    {
        CRavlinView* view = Frame().NewBrowserWindow();
        view->Navigate(address);
        EXPECT_TRUE(WaitForLoad(*view)) << address.toStdString();
        return *view;
    }

    // Keys as the user presses them, wherever the keyboard is.
    static void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }

    static bool Eventually(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, LoadWait);
    }

    static QVariant RunInPage(CRavlinView& view, const QString& script)
    {
        QVariant answer;
        bool done = false;
        view.Control().RunScript(script, BrowserControl::ScriptWorld::Page,
                                 [&](const QVariant& result) {
                                     answer = result;
                                     done = true;
                                 });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, LoadWait));
        return answer;
    }

    // Text as an input method hands it over when the user picks it: Chinese comes this way.
    static void TypeThroughInputMethod(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }

    QLineEdit& BarEdit() const { return *Frame().AddressBar().lineEdit(); }
};

const char* const FindPage =
    "<html><head><meta charset='utf-8'><title>find</title></head><body>"
    "<p>红色连衣裙 apple</p><p>Apple 蓝色连衣裙</p><p>APPLE</p></body></html>";

// Ctrl+F and the menu item open the bar over the page; typing finds as typed, Chinese too; Enter,
// Shift+Enter and F3 step through the matches; Esc closes the bar and the page has no selection.
TEST_F(EverydayBrowsingTest, FindBarFindsAndStepsThroughTheMatchesAndEscClosesIt)
{
    CRavlinView& view = OpenWindowOn(WritePage("find.html", FindPage));
    CFindBar& bar = view.FindBar();
    ASSERT_TRUE(bar.isHidden());

    view.setFocus();
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar.isVisible());
    QTest::keyClicks(QApplication::focusWidget(), "apple");
    EXPECT_TRUE(Eventually([&] { return bar.CountText() == QStringLiteral("第1个,共3个"); }))
        << bar.CountText().toStdString();

    Press(Qt::Key_Return);
    EXPECT_TRUE(Eventually([&] { return bar.CountText() == QStringLiteral("第2个,共3个"); }));
    Press(Qt::Key_F3);
    EXPECT_TRUE(Eventually([&] { return bar.CountText() == QStringLiteral("第3个,共3个"); }));
    Press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Eventually([&] { return bar.CountText() == QStringLiteral("第2个,共3个"); }));

    // Esc belongs to the bar while it has the keyboard, and the page gets the keyboard back.
    Press(Qt::Key_Escape);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_TRUE(view.isAncestorOf(QApplication::focusWidget()));

    // The menu item opens it again with the last text selected, so typing replaces it.
    Trigger(FindInPage);
    ASSERT_TRUE(bar.isVisible());
    TypeThroughInputMethod(QStringLiteral("连衣裙"));
    EXPECT_EQ(bar.Text(), QStringLiteral("连衣裙"));
    EXPECT_TRUE(Eventually([&] { return bar.CountText() == QStringLiteral("第1个,共2个"); }))
        << bar.CountText().toStdString();

    TypeThroughInputMethod(QStringLiteral("绿"));
    EXPECT_TRUE(Eventually([&] { return bar.CountText() == QStringLiteral("第0个,共0个"); }));
}

// Each window finds in its own page: F3 in one window does not step the other's bar.
TEST_F(EverydayBrowsingTest, FindBarBelongsToItsOwnWindow)
{
    CRavlinView& first = OpenWindowOn(WritePage("find.html", FindPage));
    Trigger(FindInPage);
    QTest::keyClicks(QApplication::focusWidget(), "apple");
    ASSERT_TRUE(Eventually([&] { return !first.FindBar().CountText().isEmpty(); }));

    CRavlinView& second = OpenWindowOn(WritePage("other.html", "<title>other</title>apple"));
    EXPECT_TRUE(second.FindBar().isHidden());
    second.setFocus();
    Press(Qt::Key_F3);
    EXPECT_TRUE(second.FindBar().isVisible());
    EXPECT_TRUE(second.FindBar().Text().isEmpty());
    EXPECT_EQ(first.FindBar().CountText(), QStringLiteral("第1个,共3个"));
}

// Ctrl+plus and Ctrl+minus step through the five sizes of the font menu and stop at either end;
// Ctrl+0 goes back to "中".
TEST_F(EverydayBrowsingTest, FontKeysStepThroughTheFiveSizesAndBack)
{
    CRavlinView& view = OpenWindowOn(WritePage("page.html", "<title>page</title>text"));
    const auto factor = [&] { return view.Control().View()->zoomFactor(); };
    view.setFocus();
    ASSERT_DOUBLE_EQ(factor(), 1.0);

    struct Step
    {
        int Key;
        int Level;
        double Factor;
    };
    const Step steps[] = {
        {Qt::Key_Plus, 3, 1.2},   {Qt::Key_Equal, 4, 1.5}, {Qt::Key_Plus, 4, 1.5},
        {Qt::Key_0, 2, 1.0},      {Qt::Key_Minus, 1, 0.9}, {Qt::Key_Minus, 0, 0.75},
        {Qt::Key_Minus, 0, 0.75}, {Qt::Key_0, 2, 1.0},
    };
    for (const Step& step : steps) {
        Press(step.Key, Qt::ControlModifier);
        EXPECT_EQ(view.Control().ZoomLevel(), step.Level) << step.Key;
        EXPECT_DOUBLE_EQ(factor(), step.Factor) << step.Key;
    }
    // The font menu and the keys move the same size.
    Trigger(FontLargest + 1);
    Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view.Control().ZoomLevel(), 2);
}

TEST_F(EverydayBrowsingTest, PrintAndFullScreenHaveTheirKeys)
{
    EXPECT_EQ(Frame().Command(Print)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Frame().Command(WindowList)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));

    ASSERT_FALSE(Frame().isFullScreen());
    Press(Qt::Key_F11);
    EXPECT_TRUE(Eventually([&] { return Frame().isFullScreen(); }));
    Press(Qt::Key_F11);
    EXPECT_TRUE(Eventually([&] { return !Frame().isFullScreen(); }));
}

// F6 and Alt+D come into the address bar with all its text selected, so typing replaces it.
TEST_F(EverydayBrowsingTest, KeysIntoTheAddressBarSelectAllItsText)
{
    const QString page = WritePage("page.html", "<title>page</title>text");
    CRavlinView& view = OpenWindowOn(page);
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F6, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_D, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
        view.setFocus();
        ASSERT_TRUE(Eventually([&] { return BarEdit().text() == page; }));
        Press(key, modifiers);
        EXPECT_TRUE(Frame().AddressBar().hasFocus()) << key;
        EXPECT_EQ(BarEdit().selectedText(), page) << key;
    }
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(BarEdit().text(), "x");
}

// window.close() closes a window that a page's script or a target=_blank link opened; a window
// the seller opened stays.
TEST_F(EverydayBrowsingTest, ScriptOpenedWindowClosesWhenItsPageAsks)
{
    const QString closing = WritePage("closing.html", "<title>closing</title>");
    CRavlinView& opener = OpenWindowOn(WritePage(
        "opener.html", QString("<title>opener</title><a id='link' target='_blank' href='%1'>x</a>")
                           .arg(closing)
                           .toStdString()));
    const int before = Frame().Views().size();

    for (const QString& open : {QString("window.open('%1')").arg(closing),
                                QStringLiteral("document.getElementById('link').click()")}) {
        opener.Control().RunScript(open, BrowserControl::ScriptWorld::Page);
        ASSERT_TRUE(Eventually([&] { return Frame().Views().size() == before + 1; }))
            << open.toStdString();
        CRavlinView* opened = Frame().Views().last();
        ASSERT_TRUE(Eventually([&] { return opened->Document().Title() == "closing"; }));
        QPointer<CRavlinView> alive(opened);
        opened->Control().RunScript("window.close()", BrowserControl::ScriptWorld::Page);
        EXPECT_TRUE(Eventually([&] { return alive.isNull(); })) << open.toStdString();
        EXPECT_EQ(Frame().Views().size(), before);
    }

    // The engine would let it go (it has nothing to go back to) and asks; the window stays.
    QSignalSpy asked(opener.Control().View()->page(), &QWebEnginePage::windowCloseRequested);
    QPointer<CRavlinView> stays(&opener);
    opener.Control().RunScript("window.close()", BrowserControl::ScriptWorld::Page);
    ASSERT_TRUE(asked.wait(LoadWait));
    QCoreApplication::processEvents();
    EXPECT_FALSE(stays.isNull());
}

// A popup's page gets the size its opener asked for, within the room of the main frame.
TEST_F(EverydayBrowsingTest, PopupTakesTheSizeItsOpenerAskedFor)
{
    const QString popup = WritePage("popup.html", "<title>popup</title>");
    CRavlinView& opener = OpenWindowOn(WritePage("opener.html", "<title>opener</title>"));
    const int before = Frame().Views().size();

    opener.Control().RunScript(QString("window.open('%1', '', 'width=420,height=300')").arg(popup),
                               BrowserControl::ScriptWorld::Page);
    ASSERT_TRUE(Eventually([&] { return Frame().Views().size() == before + 1; }));
    CRavlinView* opened = Frame().Views().last();
    EXPECT_TRUE(Eventually([&] { return opened->size() == QSize(420, 300); }))
        << opened->width() << "x" << opened->height();

    opener.Control().RunScript(
        QString("window.open('%1', '', 'width=90000,height=90000')").arg(popup),
        BrowserControl::ScriptWorld::Page);
    ASSERT_TRUE(Eventually([&] { return Frame().Views().size() == before + 2; }));
    QWidget* huge = Frame().Views().last()->parentWidget();
    QTest::qWait(200);
    const QSize room = static_cast<QMdiSubWindow*>(huge)->mdiArea()->viewport()->size();
    EXPECT_LE(huge->width(), room.width());
    EXPECT_LE(huge->height(), room.height());
}

// A page's own full-screen request is granted, and Esc leaves it with the page back in its window.
TEST_F(EverydayBrowsingTest, PageFullScreenIsGrantedAndEscLeavesIt)
{
    CRavlinView& view = OpenWindowOn(WritePage(
        "video.html", "<title>video</title><body style='margin:0'>"
                      "<button id='full' style='width:100%;height:100%' "
                      "onclick='document.documentElement.requestFullscreen()'>full</button>"));
    QWebEngineView* web = view.Control().View();
    QTest::mouseClick(web->focusProxy(), Qt::LeftButton, {}, web->rect().center());
    ASSERT_TRUE(Eventually([&] { return view.FullScreen().IsFullScreen(); }));
    EXPECT_TRUE(web->window()->isFullScreen());
    EXPECT_NE(web->window(), &Frame());
    EXPECT_TRUE(Eventually(
        [&] { return RunInPage(view, "document.fullscreenElement !== null").toBool(); }));

    Press(Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return !view.FullScreen().IsFullScreen(); }));
    EXPECT_EQ(web->parentWidget(), &view);
    EXPECT_TRUE(Eventually(
        [&] { return RunInPage(view, "document.fullscreenElement === null").toBool(); }));
}

// Words typed into the address bar open the marketplace's search in the active window, and every
// request of the pages asks for Chinese.
TEST_F(EverydayBrowsingTest, WordsInTheAddressBarOpenTheSearchAndPagesAskForChinese)
{
    RecordingServer server;
    m_market.SearchHost = server.Host();
    CRavlinView& view = *Frame().ActiveView();

    BarEdit().setText("dress red");
    QTest::keyClick(&BarEdit(), Qt::Key_Return);
    EXPECT_TRUE(WaitForLoad(view));
    EXPECT_EQ(view.Document().Title(), "/search");
    const std::vector<RecordingServer::Request> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().Target, "/search?q=dress%20red");
    for (const RecordingServer::Request& request : requests)
        EXPECT_EQ(request.AcceptLanguage, "zh-CN,zh;q=0.9") << request.Target;
}

} // namespace
