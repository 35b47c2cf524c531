#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "app/WindowPlacement.h"
#include "batch/CShopListDlg.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

#include <map>

namespace {

const std::string Settings = "Settings";

QStringList MenuTexts(const QMenuBar& bar)
{
    QStringList texts;
    for (QAction* popup : bar.actions()) {
        for (QAction* item : popup->menu()->actions())
            texts.append(item->text());
    }
    return texts;
}

// Where a browser window sits outside the MDI area that holds it; empty when it is wholly inside.
std::string OutsideTheArea(const CMainFrame& frame)
{
    QString outside;
    const auto* area = qobject_cast<QMdiArea*>(frame.centralWidget());
    const QRect inside = area->viewport()->rect();
    for (QMdiSubWindow* window : area->subWindowList()) {
        if (!inside.contains(window->geometry()))
            outside += QStringLiteral("%1,%2 %3x%4 in %5x%6; ")
                           .arg(window->x())
                           .arg(window->y())
                           .arg(window->width())
                           .arg(window->height())
                           .arg(inside.width())
                           .arg(inside.height());
    }
    return outside.toStdString();
}

} // namespace

using StartUpTest = ShellFixture;

TEST_F(StartUpTest, FirstStartShowsOneWindowOnTheHelpPageAndALaterNewWindowStaysBlank)
{
    CMainFrame& frame = Start();

    ASSERT_EQ(frame.Views().size(), 1);
    CRavlinView& first = *frame.Views().first();
    EXPECT_EQ(first.LocationUrl(), QUrl::fromLocalFile(Path("app") + "/help.html").toString());
    EXPECT_TRUE(first.LocationUrl().startsWith("file:///"));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_FALSE(frame.Command(CommandId::RemindWindow)->isChecked());
    for (const char* trimmed : {"新窗口", "打开", "保存", "另存为..."})
        EXPECT_FALSE(MenuTexts(*frame.menuBar()).contains(QString::fromUtf8(trimmed))) << trimmed;

    Trigger(CommandId::FileNew);
    ASSERT_EQ(frame.Views().size(), 2);
    EXPECT_EQ(frame.ActiveView(), frame.Views().last());
    EXPECT_TRUE(frame.ActiveView()->LocationUrl().isEmpty());

    // Every window takes three quarters of the client area, the first one too: it opens once the
    // frame shows, and lies wholly inside the area.
    const QWidget* client = qobject_cast<QMdiArea*>(frame.centralWidget())->viewport();
    EXPECT_EQ(first.parentWidget()->size(), client->size() * 3 / 4);
    EXPECT_EQ(frame.ActiveView()->parentWidget()->size(), client->size() * 3 / 4);
}

// The frame shows before the web engine starts. The command line's windows and the "收藏" menu
// follow; files another instance hands over before then open after them.
TEST_F(StartUpTest, FrameShowsFirstAndFilesHandedOverEarlyWaitForTheRestOfStartUp)
{
    const QString handed = WritePage("handed.html", "<title>handed</title>");
    InstanceChannel channel(Path("channel"));
    CRavlinApp& app = Launch({}, &channel);
    CMainFrame& frame = *app.MainFrame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.Views().isEmpty());
    EXPECT_EQ(app.Favorites(), nullptr);

    emit channel.FilesReceived({Path("handed.html")});
    ASSERT_EQ(frame.Views().size(), 2);
    EXPECT_EQ(frame.Views().first()->LocationUrl(),
              QUrl::fromLocalFile(Path("app") + "/help.html").toString());
    EXPECT_EQ(frame.Views().last()->LocationUrl(), handed);
    EXPECT_NE(app.Favorites(), nullptr);
}

// Only "RemindWindow" = 1 restores the placement; what is not stored (-1) stays as the window
// was made (a height of 0 below: whatever the window was made with), and "Window IsZoomed" = 1
// wins over any rectangle.
TEST_F(StartUpTest, StoredPlacementIsRestoredOnlyWhenAskedFor)
{
    const QRect made = Start().frameGeometry();
    struct Case
    {
        const char* Name;
        std::map<std::string, int> Stored;
        QRect Expected;
        bool Maximised;
    };
    const Case cases[] = {
        {"not asked for", {{"Window Width", 500}, {"Window Left", 30}}, {}, true},
        {"asked for, nothing stored", {{"RemindWindow", 1}}, {}, true},
        {"only the width",
         {{"RemindWindow", 1}, {"Window Width", 500}},
         QRect(made.topLeft(), QSize(500, 0)),
         false},
        {"whole rectangle",
         {{"RemindWindow", 1},
          {"Window Width", 600},
          {"Window Height", 400},
          {"Window Top", 40},
          {"Window Left", 30},
          {"Window IsZoomed", 0}},
         QRect(30, 40, 600, 400),
         false},
        {"zoomed", {{"RemindWindow", 1}, {"Window Width", 600}, {"Window IsZoomed", 1}}, {}, true},
        {"zoomed other than 1",
         {{"RemindWindow", 1}, {"Window Width", 600}, {"Window IsZoomed", 2}},
         QRect(made.topLeft(), QSize(600, 0)),
         false},
    };
    for (const Case& test : cases) {
        m_profile = std::make_unique<QSettingsProfile>(Path(QString("profile-") + test.Name));
        for (const auto& [key, value] : test.Stored)
            m_profile->WriteInt(Settings, key, value);
        CMainFrame& frame = Start();
        EXPECT_TRUE(frame.isVisible()) << test.Name;
        EXPECT_EQ(frame.isMaximized(), test.Maximised) << test.Name;
        if (test.Maximised)
            continue;
        const QRect placed = frame.frameGeometry();
        EXPECT_EQ(placed.topLeft(), test.Expected.topLeft()) << test.Name;
        EXPECT_EQ(placed.width(), test.Expected.width()) << test.Name;
        if (test.Expected.height() > 0) {
            EXPECT_EQ(placed.height(), test.Expected.height()) << test.Name;
        }
    }
}

TEST_F(StartUpTest, PlacementIsSavedAtCloseOnlyWhenRemindWindowWasOnAtStart)
{
    Start();
    Trigger(CommandId::RemindWindow); // counts from the next start only
    Frame().close();
    EXPECT_EQ(m_profile->GetInt(Settings, "Window Width", -1), -1);

    CMainFrame& frame = Start();
    frame.move(20, 30);
    frame.resize(640, 480);
    const QRect outer = frame.frameGeometry();
    frame.close();
    EXPECT_EQ(m_profile->GetInt(Settings, "Window Left", -1), 20);
    EXPECT_EQ(m_profile->GetInt(Settings, "Window Top", -1), 30);
    EXPECT_EQ(m_profile->GetInt(Settings, "Window Width", -1), outer.width());
    EXPECT_EQ(m_profile->GetInt(Settings, "Window Height", -1), outer.height());
    EXPECT_EQ(m_profile->GetInt(Settings, "Window IsZoomed", -1), 0);

    // What was saved is where the next start puts the window.
    EXPECT_EQ(Start().frameGeometry(), outer);
}

TEST_F(StartUpTest, RemindToggleWritesTheProfileButKeepsTheStartUpValue)
{
    CMainFrame& frame = Start();
    QAction* remind = frame.Command(CommandId::RemindWindow);

    remind->trigger();
    EXPECT_TRUE(remind->isChecked());
    EXPECT_EQ(m_profile->GetInt(Settings, "RemindWindow", -1), 1);
    EXPECT_EQ(m_app->RemindWindow(), 0);

    remind->trigger();
    EXPECT_FALSE(remind->isChecked());
    EXPECT_EQ(m_profile->GetInt(Settings, "RemindWindow", -1), 0);
}

TEST_F(StartUpTest, StartWithRemindWindowOnShowsTheMark)
{
    m_profile->WriteInt(Settings, "RemindWindow", 1);
    EXPECT_TRUE(Start().Command(CommandId::RemindWindow)->isChecked());
}

// A file on the command line opens its own window instead of the help page, and start-up goes
// on also when the file cannot be read.
TEST_F(StartUpTest, FilesOnTheCommandLineOpenAsTheDesktopWouldOpenThem)
{
    const QString page = WritePage("given.html", "<title>given</title>");
    CMainFrame& frame = Start({Path("given.html"), Path("missing.html")});

    ASSERT_EQ(frame.Views().size(), 1);
    EXPECT_EQ(frame.Views().first()->LocationUrl(), page);
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"打开文档失败。"});
    EXPECT_TRUE(frame.isVisible());

    Trigger(CommandId::FileNew);
    EXPECT_TRUE(frame.ActiveView()->LocationUrl().isEmpty());
}

TEST_F(StartUpTest, RecentFilesAreReadFromTheProfileAndKeptAtExit)
{
    m_profile->WriteString("Recent File List", "File1", "/a/one.html");
    m_profile->WriteString("Recent File List", "File2", "/a/two.html");
    Start();
    m_app->ExitInstance();
    EXPECT_EQ(m_profile->GetString("Recent File List", "File1", "?"), "/a/one.html");
    EXPECT_EQ(m_profile->GetString("Recent File List", "File2", "?"), "/a/two.html");
    EXPECT_EQ(m_profile->GetString("Recent File List", "File3", "?"), "");
}

// Addresses typed in an earlier run are offered again, by the address bar and by "下载店铺",
// whose dialog is made from the kept history.
TEST_F(StartUpTest, TypedAddressesOfAnEarlierRunAreOfferedByTheShopList)
{
    m_profile->WriteString("History", "url1", "http://www.taobao.com/");
    m_profile->WriteString("History", "url2", "http://shop1.taobao.com/");
    Start();
    Trigger(CommandId::ShopList);
    auto* dialog = Frame().findChild<CShopListDlg*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* box = qobject_cast<QComboBox*>(dialog->Control(CShopListDlg::AddressBox));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "http://www.taobao.com/");
    EXPECT_EQ(box->itemText(1), "http://shop1.taobao.com/");
}

// Without a stored placement the main window takes the whole screen but for its panels, and
// every browser window, the first one made before the main window showed included, lies within
// the area that holds them.
TEST_F(StartUpTest, MainWindowFillsTheScreenAndBrowserWindowsStayInsideTheirArea)
{
    CMainFrame& frame = Start();
    EXPECT_TRUE(frame.isMaximized());
    // Made normal, the window with its frame and title bar fills the screen.
    EXPECT_EQ(frame.normalGeometry().marginsAdded(frame.windowHandle()->frameMargins()),
              frame.screen()->availableGeometry());
    for (int opened = 0; opened < 8; ++opened)
        Trigger(CommandId::FileNew);
    EXPECT_EQ(OutsideTheArea(frame), "");

    m_profile->WriteInt(Settings, "RemindWindow", 1);
    m_profile->WriteInt(Settings, "Window Width", 500);
    m_profile->WriteInt(Settings, "Window Height", 400);
    m_profile->WriteInt(Settings, "Window IsZoomed", 0);
    CMainFrame& small = Start();
    EXPECT_EQ(small.frameGeometry().size(), QSize(500, 400));
    for (int opened = 0; opened < 8; ++opened)
        Trigger(CommandId::FileNew);
    EXPECT_EQ(OutsideTheArea(small), "");
}

// A close during a download asks first; "否" leaves the frame, its windows and the run as they
// are. Without a download nothing is asked.
TEST_F(StartUpTest, QuittingDuringADownloadAsksFirst)
{
    CMainFrame& frame = Start();
    const int owner = 0; // stands for the download run holding the slot
    frame.Shared().Slot.Take(&owner);

    UserPrompts::QueueQuestionAnswer(false);
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{CMainFrame::QuitDuringDownloadText});
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.Views().size(), 1);
    EXPECT_TRUE(frame.Shared().Slot.Held());

    UserPrompts::QueueQuestionAnswer(true);
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(UserPrompts::TakeMessages().size(), 1);

    frame.Shared().Slot.Release(&owner);
    EXPECT_TRUE(Start().close());
    EXPECT_TRUE(UserPrompts::TakeMessages().isEmpty());
}

// A title bar is on a screen when its whole height and a grip of it are; otherwise the window
// moves, and shrinks, onto the screen it overlaps most.
TEST(WindowPlacementOnScreens, ATitleBarOnNoScreenIsBroughtBack)
{
    const QRect primary(0, 0, 1280, 1000);
    const QRect right(1280, 0, 1024, 768);
    struct Case
    {
        const char* Name;
        QRect Stored;
        QRect Expected;
    };
    const Case cases[] = {
        {"on the screen", {100, 80, 1000, 700}, {100, 80, 1000, 700}},
        {"partly below the screen", {100, 900, 1000, 700}, {100, 900, 1000, 700}},
        {"on the second screen", {1400, 10, 600, 500}, {1400, 10, 600, 500}},
        {"title bar above the screen", {98, -20, 1004, 750}, {98, 0, 1004, 750}},
        {"far above", {100, -5000, 1000, 700}, {100, 0, 1000, 700}},
        {"left of every screen", {-990, 80, 1000, 700}, {0, 80, 1000, 700}},
        {"below every screen", {100, 990, 1000, 700}, {100, 300, 1000, 700}},
        {"larger than the screen", {-50, -40, 3000, 2000}, {0, 0, 1280, 1000}},
        {"mostly on the second screen, above it", {1300, -100, 600, 500}, {1300, 0, 600, 500}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(WindowPlacement::OntoScreens(test.Stored, {primary, right}), test.Expected)
            << test.Name;
}

// Where the window system frames the window, a placement comes back as it was left, start after
// start.
TEST_F(StartUpTest, OnAnXServerWithAFramePlacementComesBackAsItWasLeft)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager";
    {
        // The window manager starts beside the test: it frames windows once this one is.
        QWidget early;
        early.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !early.windowHandle()->frameMargins().isNull(); },
                                    LoadWait));
    }
    const QRect left(100, 80, 1000, 700);
    m_profile->WriteInt(Settings, "RemindWindow", 1);
    m_profile->WriteInt(Settings, "Window Width", left.width());
    m_profile->WriteInt(Settings, "Window Height", left.height());
    m_profile->WriteInt(Settings, "Window Top", left.top());
    m_profile->WriteInt(Settings, "Window Left", left.left());
    m_profile->WriteInt(Settings, "Window IsZoomed", 0);
    for (int start = 0; start < 10; ++start) {
        CMainFrame& frame = Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.frameGeometry() == left; }, LoadWait))
            << "start " << start << ": " << frame.frameGeometry().x() << ","
            << frame.frameGeometry().y() << " " << frame.frameGeometry().width() << "x"
            << frame.frameGeometry().height();
        EXPECT_NE(frame.geometry(), left) << "framed by the window system";
        frame.close();
        EXPECT_EQ(m_profile->GetInt(Settings, "Window Top", -1), left.top());
        EXPECT_EQ(m_profile->GetInt(Settings, "Window Height", -1), left.height());
    }
}
