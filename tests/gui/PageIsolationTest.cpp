/*
 * Checks that browser windows on one site run their pages in separate renderer processes, so that
 * an endless script or a killed process in one window leaves the other working. The tests open
 * windows on pages of a loopback server, which they share, and compare the process ids Qt reports.
 * A process's end is followed through /proc, so an id has to be read while its window and page
 * still live. Where a page has ended or been let go of, the tests look for the notice laid over
 * its view and use its button to load the page again.
 */
#include "ShellFixture.h"

#include "browser/EndedPageNotice.h"
#include "browser/WebEngineBrowserControl.h"

#include "MarketServer.h"

#include <QDeadlineTimer>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace {

// Pages of one site, served from loopback (where the simulator answers as the marketplace's home
// host). The busy page loads to its end and then runs a script that never ends.
class LoopbackSite
{
public:
    // The pages are written before the server starts, into a folder named after the home host,
    // below the folder the server gets as its fixtures.
    LoopbackSite()
    {
        const auto site = m_pages / MarketSettings().HomeHost;
        std::filesystem::create_directories(site);
        Write(site / "calm.html", "<html><head><title>calm</title></head><body>calm</body></html>");
        Write(site / "other.html",
              "<html><head><title>other</title></head><body>other</body></html>");
        // The zero timeout lets the load handler return first, so the load can end and be waited
        // for. A loop placed directly in the handler would hold up the load itself.
        Write(site / "busy.html",
              "<html><head><title>busy</title></head>"
              "<body onload=\"setTimeout(function () { while (true) {} }, 0)\">busy</body></html>");
        MarketServer::Options options;
        options.FixturesDir = m_pages.Path().string();
        m_server = std::make_unique<MarketServer>(options);
        m_port = m_server->Start(0);
    }

    QString Address(const QString& page) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(page);
    }

    // The port stays -1 until Start has returned one, so zero and below both count as not serving.
    bool Serving() const { return m_port > 0; }

private:
    static void Write(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TempFolder m_pages;
    std::unique_ptr<MarketServer> m_server;
    int m_port{-1};
};

// Qt gives 0 while a page has no renderer process, which is why the tests require an id above 0
// before they compare it or send it a signal.
qint64 RendererOf(CRavlinView& view)
{
    return view.Control().View()->page()->renderProcessPid();
}

// Linux keeps a /proc entry until the parent has collected the ended process, so this may stay
// true for a moment after a kill. Callers therefore poll it.
bool ProcessRuns(qint64 pid)
{
    return std::filesystem::exists("/proc/" + std::to_string(pid));
}

// Searches all descendants of the view and gives null when there is no notice. A window whose page
// is well has one too, but hidden, so tests ask for its visibility and not just its presence.
const EndedPageNotice* NoticeOf(CRavlinView& view)
{
    return view.Control().View()->findChild<EndedPageNotice*>();
}

} // namespace

class PageIsolationTest : public ShellFixture
{
protected:
    // The site is checked before the application starts, so a missing server fails the test at
    // once and not as a load that times out.
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(Site().Serving()) << "no loopback site";
        Start();
    }

    // Built on the first call and kept until the process ends, so the tests of this suite use one
    // server and one port.
    static LoopbackSite& Site()
    {
        static LoopbackSite site;
        return site;
    }

    // WaitForLoad begins listening only after Navigate has returned, so this relies on the load
    // ending later, from the event loop.
    CRavlinView& OpenWindowOn(const QString& page)
    {
        CRavlinView* view = Frame().NewBrowserWindow();
        view->Navigate(Site().Address(page));
        EXPECT_TRUE(WaitForLoad(*view)) << page.toStdString();
        return *view;
    }

    // Whether the page loads to its end in the window.
    static bool Loads(CRavlinView& view, const QString& page)
    {
        // The spy exists before the navigation, so no signal is missed. A load that times out and
        // one that reports failure both give false.
        QSignalSpy finished(view.Control().View()->page(), &QWebEnginePage::loadFinished);
        view.Navigate(Site().Address(page));
        return finished.wait(LoadWait) && finished.first().first().toBool();
    }

    // No value means the page did not answer in time, which is different from a page that answers
    // with an empty title.
    static std::optional<QString> TitleOf(CRavlinView& view)
    {
        std::optional<QString> title;
        view.Control().RunScript("document.title", BrowserControl::ScriptWorld::Page,
                                 [&title](const QVariant& answer) { title = answer.toString(); });
        if (!QTest::qWaitFor([&title] { return title.has_value(); }, LoadWait))
            return std::nullopt;
        return title;
    }
};

TEST_F(PageIsolationTest, EndlessScriptStopsOnlyItsOwnWindowAndClosingTheWindowEndsIt)
{
    CRavlinView& calm = OpenWindowOn("calm.html");
    CRavlinView& busy = OpenWindowOn("busy.html");
    const qint64 busyRenderer = RendererOf(busy);
    ASSERT_GT(busyRenderer, 0);
    EXPECT_NE(busyRenderer, RendererOf(calm)) << "two windows of one site share a page process";

    // The endless script starts a moment after the load has ended: a question the busy page
    // answered came before it, and is asked again while the other window navigates once more.
    bool busyAnswered = true;
    // Each round asks the busy page and then gives it as long as the calm window's load takes.
    // Rounds 0, 2 and 4 load other.html, rounds 1 and 3 calm.html; the first question left
    // unanswered ends the loop.
    for (int round = 0; busyAnswered && round < 5; ++round) {
        // The flag is shared with the callback because an answer may come after its round is over.
        const auto answered = std::make_shared<bool>(false);
        busy.Control().RunScript("1", BrowserControl::ScriptWorld::Page,
                                 [answered](const QVariant&) { *answered = true; });
        EXPECT_TRUE(Loads(calm, round % 2 == 0 ? "other.html" : "calm.html"));
        busyAnswered = *answered;
    }
    EXPECT_FALSE(busyAnswered) << "the busy page is not running its endless script";
    EXPECT_TRUE(TitleOf(calm).has_value()) << "the other window answers no script";

    // Deleting the parent takes the view with it, so busy must not be used from here on; the
    // process id was copied beforehand.
    delete busy.parentWidget();
    EXPECT_TRUE(QTest::qWaitFor([busyRenderer] { return !ProcessRuns(busyRenderer); }, LoadWait))
        << "the closed window's page goes on running";
    EXPECT_TRUE(Loads(calm, "calm.html"));
}

TEST_F(PageIsolationTest, WindowWhosePageProcessEndedSaysSoAndReloadsThePage)
{
    CRavlinView& untouched = OpenWindowOn("calm.html");
    CRavlinView& ended = OpenWindowOn("other.html");
    const qint64 renderer = RendererOf(ended);
    ASSERT_GT(renderer, 0);

    QSignalSpy terminated(ended.Control().View()->page(), &QWebEnginePage::renderProcessTerminated);
    // SIGKILL cannot be caught, so the process ends without any chance to close the page in order.
    ASSERT_EQ(::kill(static_cast<pid_t>(renderer), SIGKILL), 0);
    ASSERT_TRUE(terminated.wait(LoadWait));

    const EndedPageNotice* notice = NoticeOf(ended);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->geometry(), ended.Control().View()->rect()) << "the notice covers the page";
    EXPECT_FALSE(NoticeOf(untouched)->isVisible());
    EXPECT_EQ(TitleOf(untouched), QStringLiteral("calm"));
    // The window still holds the address of the lost page, which is the one the reload below has
    // to bring back.
    EXPECT_EQ(ended.LocationUrl(), Site().Address("other.html"));

    QPushButton* reload = notice->findChild<QPushButton*>();
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->text(), QStringLiteral("重新加载"));
    QSignalSpy finished(ended.Control().View()->page(), &QWebEnginePage::loadFinished);
    reload->click();
    ASSERT_TRUE(finished.wait(LoadWait));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(TitleOf(ended), QStringLiteral("other"));
    // The reload must have started a new process, since the old one is gone.
    EXPECT_NE(RendererOf(ended), renderer);
}

// Both windows are stopped; the calm one first, so its page has answered by the time the busy one
// is let go.
TEST_F(PageIsolationTest, StopLetsGoOfAPageThatDoesNotAnswerAndOfNoOther)
{
    CRavlinView& calm = OpenWindowOn("calm.html");
    CRavlinView& busy = OpenWindowOn("busy.html");
    const qint64 busyRenderer = RendererOf(busy);
    ASSERT_GT(busyRenderer, 0);

    calm.OnStop();
    const EndedPageNotice* notice = NoticeOf(busy);
    ASSERT_NE(notice, nullptr);
    // The endless script starts a moment after the load has ended; on a slow machine a stop may
    // come before it and be answered. The seller then stops the page again, as the test does each
    // time the page had the time to answer.
    QDeadlineTimer nextStop(0);
    // The condition is polled. The timer starts out expired, so the first poll stops the page at
    // once; later stops come twice StopAnswerWait apart, which leaves one full wait for an answer
    // between them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (nextStop.hasExpired()) {
                busy.OnStop();
                nextStop.setRemainingTime(2 * WebEngineBrowserControl::StopAnswerWait.count());
            }
            return notice->isVisible();
        },
        LoadWait));
    EXPECT_TRUE(QTest::qWaitFor([busyRenderer] { return !ProcessRuns(busyRenderer); }, LoadWait))
        << "the page let go of goes on running";
    EXPECT_FALSE(NoticeOf(calm)->isVisible());
    EXPECT_EQ(TitleOf(calm), QStringLiteral("calm"));
    EXPECT_EQ(busy.LocationUrl(), Site().Address("busy.html"));

    QSignalSpy finished(busy.Control().View()->page(), &QWebEnginePage::loadFinished);
    notice->findChild<QPushButton*>()->click();
    ASSERT_TRUE(finished.wait(LoadWait));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(busy.Control().View()->page()->isVisible());
}

TEST_F(PageIsolationTest, HiddenViewsNeverShareAProcessWithTheWindowsOfTheirSite)
{
    CRavlinView& window = OpenWindowOn("calm.html");
    QWidget dialog;
    auto* hidden =
        new WebEngineBrowserControl(*m_web, &dialog, WebEngineBrowserControl::Role::Hidden);
    QSignalSpy complete(hidden, &BrowserControl::DocumentComplete);
    // The same page as in the window, so a process shared by site would show up as equal ids.
    hidden->Navigate(Site().Address("calm.html"));
    ASSERT_TRUE(complete.wait(LoadWait));

    const qint64 hiddenRenderer = hidden->View()->page()->renderProcessPid();
    EXPECT_GT(hiddenRenderer, 0);
    EXPECT_NE(hiddenRenderer, RendererOf(window));
    EXPECT_EQ(hidden->View()->findChild<EndedPageNotice*>(), nullptr)
        << "nobody sees a hidden view";
}
