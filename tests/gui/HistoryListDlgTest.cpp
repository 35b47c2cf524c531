// The history list dialog end to end: the real web engine asks the demo marketplace's archive,
// which wants a login; the seller logs in in the window opened for it and the list fills by
// itself. The empty archive, the view and search dialogs, and kelvo-cli history with a cookie
// file.

#include "CliRunner.h"
#include "DemoMarketFixture.h"
#include "FlowTestBench.h"
#include "GuiTestApplication.h"
#include "ListDialogChecks.h"
#include "ShellFixture.h"

#include "app/CommandIds.h"
#include "batch/BatchList.h"
#include "batch/CBrowserDlg.h"
#include "batch/CHistoryListDlg.h"
#include "batch/CSearchDlg.h"
#include "batch/CShopListDlg.h"
#include "browser/WebEngineBrowserControl.h"
#include "browser/WebProfile.h"
#include "package/CHistoryBatchDlg.h"
#include "platform/CookieJar.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolBar>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

using namespace FlowTestBench;
using namespace std::chrono_literals;

// Runs the history list against one demo marketplace in three ways: as a dialog on its own, as a
// command of the main frame, and as the command line program. The dialog tests start with
// PrepareList, log in through cookies or a login window, and wait on the status text or the row
// count, because pages load asynchronously. Dialog, frame and batch dialog share one batch list,
// so the tests change its entries directly to stand for a finished download. Closed dialogs go by
// deferred deletion, which the tests deliver themselves before they look again.
constexpr int RunWait = 60000;
// A line of a Netscape cookie file: domain, subdomain flag, path, secure flag, expiry, name and
// value, separated by tabs. Expiry 0 makes it a session cookie.
const std::string SellerCookie = ".taobao.com\tTRUE\t/\tFALSE\t0\tdemo_login\tdemo_seller";
const std::string EmptySellerCookie = ".taobao.com\tTRUE\t/\tFALSE\t0\tdemo_login\tdemo_empty";

// Built on the first call and kept until the process ends, so the proxy address handed to the
// application stays good from one test to the next.
DemoMarketServer& Market()
{
    static DemoMarketServer market;
    return market;
}

// The product's waits, but the archive is asked again after a login within a moment.
class ShortLoginReload : public Timing
{
public:
    // The wait is recognised by its length alone: one equal to LoginReload becomes 300 ms, and
    // other lengths pass through unchanged.
    std::chrono::milliseconds Interval(std::chrono::milliseconds wait) const override
    {
        return wait == HistoryListFlow::LoginReload ? 300ms : wait;
    }
};

// Holds one list dialog with a web profile and storage folder of its own, so no login carries over
// between tests. Members are destroyed in reverse order, the profile before the jar and the folder
// it was given. The dialog is not owned here: TearDown must get rid of it while the profile still
// exists, because web engine pages may not outlive their profile.
class HistoryListDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GuiTestApplication(Market().Proxy());
        UserPrompts::SetTestMode(true);
    }

    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown, which then finds the dialog
        // still null.
        ASSERT_FALSE(Market().Proxy().empty()) << "no demo marketplace";
        UserPrompts::TakeMessages();
        dialog = new CHistoryListDlg(
            {bench.batch, bench.market, timing, bench.work.Path().string()}, *web);
        // The addresses are only noted down, so no browser window opens unless a test makes one
        // itself.
        QObject::connect(dialog, &CHistoryListDlg::NewWindowRequested,
                         [this](const QString& address) { opened.append(address); });
    }

    void TearDown() override
    {
        // The dialog may be gone already, closed by the test or by its own flow.
        if (dialog)
            dialog->close();
        // No event loop runs between here and the destruction of the members, so the pending
        // deletion is carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The cast is unchecked: the id must be that of a push button.
    QPushButton& Button(int id) const { return *static_cast<QPushButton*>(dialog->Control(id)); }
    QString Status() const
    {
        return static_cast<QLabel*>(dialog->Control(CHistoryListDlg::StatusText))->text();
    }
    QTableWidget& List() const
    {
        return *static_cast<QTableWidget*>(dialog->Control(CHistoryListDlg::ItemList));
    }
    // Runs the event loop until the status line shows the text of a completed list, and gives
    // false after RunWait milliseconds. Callers print the status then, which tells where the flow
    // stopped.
    bool WaitForReady()
    {
        return QTest::qWaitFor(
            [this] { return Status() == QStringLiteral("您可以点批量下载开始下载您的历史宝贝!"); },
            RunWait);
    }
    // The cookie reaches the web engine only with the second step. Call this before PrepareList,
    // or the first request to the archive goes out without a login.
    void LogIn(const std::string& cookie)
    {
        jar.AddCookie(cookie);
        web->TakeJarCookies();
    }
    void SelectRow(int row) { List().selectRow(row); }

    Workbench bench{Market()};
    ShortLoginReload timing;
    TempFolder storage;
    CookieJar jar;
    std::unique_ptr<WebProfile> web =
        std::make_unique<WebProfile>(jar, QString::fromStdString(storage.Path().string()));
    QPointer<CHistoryListDlg> dialog;
    QStringList opened; // the addresses opened in new browser windows
};

TEST_F(HistoryListDlgTest, OpensWithTheTemplatesControlsAndTexts)
{
    EXPECT_EQ(dialog->windowTitle(), "历史宝贝下载");
    EXPECT_FALSE(dialog->isModal());
    ExpectListDialogControls(*dialog,
                             {{CHistoryListDlg::SyncButton, "同步历史宝贝"},
                              {CHistoryListDlg::PauseButton, "暂停搜索"},
                              {CHistoryListDlg::ContinueButton, "继续搜索"},
                              {CHistoryListDlg::BatchDownloadButton, "批量下载"},
                              {CHistoryListDlg::DownloadCurrentButton, "下载当前宝贝"},
                              {CHistoryListDlg::ViewItemButton, "查看宝贝"},
                              {CHistoryListDlg::SearchSimilarButton, "搜索同类宝贝"}},
                             CHistoryListDlg::ItemList, CHistoryListDlg::HiddenBrowser);
    EXPECT_EQ(Status(), "请稍候......");

    dialog->PrepareList();
    EXPECT_EQ(static_cast<QLineEdit*>(dialog->Control(CHistoryListDlg::FromEdit))->text(), "1");
    EXPECT_EQ(static_cast<QLineEdit*>(dialog->Control(CHistoryListDlg::ToEdit))->text(), "最后");
    EXPECT_TRUE(dialog->isVisible());
    // Until there is a list to show, the dialog is only a small box around the waiting text. The
    // full height is checked after the login below.
    EXPECT_EQ(dialog->size(), QSize(200, 67));
}

// The login page opens in a browser window, the seller posts its form there, and the hidden
// archive, asked again meanwhile, shows the list without the seller choosing "历史宝贝" again.
TEST_F(HistoryListDlgTest, ListFillsByItselfOnceTheSellerHasLoggedInInTheLoginWindow)
{
    QWidget windows;
    // The login window uses the same profile as the hidden browser, so the cookie set by the
    // posted form also counts for the archive's next request. The parent widget is declared first
    // and therefore outlives it.
    WebEngineBrowserControl loginWindow(*web, &windows);
    QSignalSpy loginLoaded(&loginWindow, &BrowserControl::DocumentComplete);
    dialog->PrepareList();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !opened.isEmpty(); }, RunWait));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://login.taobao.com/member/login.jhtml?f=top&"
                                                 "redirectURL=http%3A%2F%2Fwww.taobao.com%2F")});
    // The dialog steps aside while the seller has to log in and comes back with the filled list.
    EXPECT_FALSE(dialog->isVisible());

    loginWindow.Navigate(opened.first());
    ASSERT_TRUE(loginLoaded.wait(RunWait));
    loginWindow.RunScript(QStringLiteral("document.getElementById('username').value = "
                                         "'demo_seller';"
                                         "document.getElementById('password').value = 'x';"
                                         "document.getElementById('J_LoginForm').submit();"),
                          BrowserControl::ScriptWorld::Page);

    // PrepareList is not called again: the repeated request to the archive, 300 ms apart under
    // ShortLoginReload, has to notice the login.
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->pos(), QPoint(200, 200));
    EXPECT_EQ(dialog->height(), 442);
    ASSERT_EQ(List().rowCount(), 34);
    ExpectBothColumnsShow(*dialog, List(), RunWait);
    EXPECT_EQ(ListedCountLine(*dialog), "已列出34个宝贝");
    // Searching backwards from position 0 makes this a test for the beginning only. What follows
    // the slash is left open, while the third entry is an id without a picture part.
    EXPECT_EQ(bench.batch.At(0).Address.rfind("30001&1/", 0), 0u) << bench.batch.At(0).Address;
    EXPECT_EQ(bench.batch.At(2).Address, "30003");
    // The archive may have been asked several times before the login, yet the login page was
    // requested only once.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(Button(CHistoryListDlg::BatchDownloadButton).isEnabled());
    EXPECT_FALSE(Button(CHistoryListDlg::PauseButton).isEnabled());

    // "批量下载" and "下载当前宝贝" ask for the history batch; without a row only the message.
    ExpectDownloadCurrentWantsARow(*dialog, CHistoryListDlg::DownloadCurrentButton);
    QSignalSpy requested(dialog.data(), &CListDlg::DownloadRequested);
    SelectRow(3);
    Button(CHistoryListDlg::DownloadCurrentButton).click();
    Button(CHistoryListDlg::BatchDownloadButton).click();
    ASSERT_EQ(requested.count(), 2);
    // The single download carries the selected row, 3. The batch download starts from row 0
    // although row 3 is still selected.
    EXPECT_EQ(requested.at(0).at(0).toInt(), 3);
    EXPECT_EQ(requested.at(0).at(1).value<RunScope>(), RunScope::SingleItem);
    EXPECT_EQ(requested.at(1).at(0).toInt(), 0);
    EXPECT_EQ(requested.at(1).at(1).value<RunScope>(), RunScope::Batch);

    // The entry is changed behind the table's back, and OnMarkDownloaded must carry the state over
    // into the second column. Row 4 shows that entries not downloaded stay blank.
    bench.batch.At(5).State = EntryState::Downloaded;
    dialog->Flow().OnMarkDownloaded();
    EXPECT_EQ(List().item(5, 1)->text(), "已下载");
    EXPECT_EQ(List().item(4, 1)->text(), "");

    // A list synchronised anew and paused says so beside its count once its page is read.
    Button(CHistoryListDlg::SyncButton).click();
    // The pause comes while the first page is still under way. That page is still listed when it
    // arrives, so the count starts at 0 and then follows the rows, with the pause noted both
    // times.
    Button(CHistoryListDlg::PauseButton).click();
    EXPECT_EQ(ListedCountLine(*dialog), "已列出0个宝贝,已暂停");
    ASSERT_TRUE(QTest::qWaitFor([this] { return List().rowCount() > 0; }, RunWait));
    EXPECT_EQ(ListedCountLine(*dialog),
              QStringLiteral("已列出%1个宝贝,已暂停").arg(List().rowCount()));
}

TEST_F(HistoryListDlgTest, EmptyArchiveClosesTheDialogWithAMessage)
{
    LogIn(EmptySellerCookie);
    dialog->PrepareList();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // The dialog closes itself from within its flow, so the pending deletion is delivered
            // at each check. Only then does the QPointer turn null and end the wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        },
        RunWait));
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{QStringLiteral("您没有历史宝贝记录!")});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HistoryListDlgTest, ViewShowsTheArchivedItemOfTheIdAndSearchOpensTheSearchAddress)
{
    LogIn(SellerCookie);
    dialog->PrepareList();
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    SelectRow(0);
    // Makes sure the entry has a picture part, so that the address expected below proves it was
    // dropped: "30001&1/..." has to lead to the page of 30001.
    ASSERT_NE(bench.batch.At(0).Address.find('&'), std::string::npos);

    QString viewed;
    // The answer is queued before the click because the click does not return until the dialog has
    // been answered. For the same reason the lambda may fill local variables by reference. A
    // dialog of another type makes the dynamic_cast throw.
    UserPrompts::QueueDialogAnswer([&viewed](QDialog& shown) {
        auto& view = dynamic_cast<CBrowserDlg&>(shown);
        viewed = view.Address();
        QSignalSpy loaded(&view.Browser(), &BrowserControl::DocumentComplete);
        ASSERT_TRUE(loaded.wait(RunWait));
        EXPECT_EQ(view.Browser().LocationUrl(), view.Address());
    });
    Button(CHistoryListDlg::ViewItemButton).click();
    EXPECT_EQ(viewed, "http://upload.taobao.com/auction/item_detail-0dbh-30001.jhtml");

    const QString title = QtCodePage::FromGbk(bench.batch.At(0).Title);
    UserPrompts::QueueDialogAnswer([&title](QDialog& shown) {
        auto& search = dynamic_cast<CSearchDlg&>(shown);
        EXPECT_EQ(search.windowTitle(), "对话");
        auto* text = static_cast<QLineEdit*>(search.Control(CSearchDlg::SearchTextEdit));
        EXPECT_EQ(text->text(), title);
        EXPECT_TRUE(
            static_cast<QPushButton*>(search.Control(CSearchDlg::SearchButton))->isDefault());
        // Characters that would end the query or change it are encoded; the rest as typed.
        text->setText(text->text() + QStringLiteral(" 新款 A&B#1+2%41"));
        static_cast<QPushButton*>(search.Control(CSearchDlg::SearchButton))->click();
    });
    Button(CHistoryListDlg::SearchSimilarButton).click();
    // Traced through: & becomes %26, # becomes %23 and + becomes %2B. The percent sign becomes
    // %25, so a typed %41 arrives as %2541 and is not read as the letter A. Spaces and Chinese
    // characters stay as they are.
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://s.taobao.com/search?q=") + title +
                                  QStringLiteral(" 新款 A%26B%231%2B2%2541")});

    // "取消" searches nothing.
    UserPrompts::QueueDialogAnswer([](QDialog& shown) {
        static_cast<QPushButton*>(
            dynamic_cast<CSearchDlg&>(shown).Control(CSearchDlg::CancelButton))
            ->click();
    });
    Button(CHistoryListDlg::SearchSimilarButton).click();
    // The count is still that of the first search.
    EXPECT_EQ(opened.size(), 1);
}

// The list window may go while the view dialog shows over it (it is closed, or its own flow
// closes it): the view goes with it, and nothing is freed twice.
TEST_F(HistoryListDlgTest, ListClosedUnderTheViewDialogTakesTheViewAlong)
{
    LogIn(SellerCookie);
    dialog->PrepareList();
    ASSERT_TRUE(WaitForReady()) << Status().toStdString();
    SelectRow(1);
    QPointer<QDialog> view;
    // Closes and deletes the list while its own click handler is still waiting for the view
    // dialog. When the click returns, both pointers must be null, and nothing of the list may be
    // touched after that.
    UserPrompts::QueueDialogAnswer([this, &view](QDialog& shown) {
        view = &shown;
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    Button(CHistoryListDlg::ViewItemButton).click();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(view.isNull());
}

// "历史宝贝" in the main frame: last on the assistant toolbar and in the assistant menu; one
// dialog, prepared on every choice; one list dialog at a time.
class HistoryCommandInFrameTest : public ShellFixture
{
protected:
    static void SetUpTestSuite() { GuiTestApplication(Market().Proxy()); }

    // Carries out pending deletions first, since a closed dialog remains a child of the frame
    // until then and would be counted as well.
    template <class Dialog> int Dialogs() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(Frame().findChildren<Dialog*>().size());
    }
};

TEST_F(HistoryCommandInFrameTest, OpensOneHistoryListAndTakesTurnsWithTheShopList)
{
    Start();
    QAction* command = Frame().Command(CommandId::HistoryList);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "历史宝贝");
    auto* bar = Frame().findChild<QToolBar*>(QStringLiteral("AssistantBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 7);
    // Positions count from 0: the shop list is the fifth of the seven actions and the history list
    // comes directly after it.
    EXPECT_EQ(bar->actions().value(4), Frame().Command(CommandId::ShopList));
    EXPECT_EQ(bar->actions().value(5), command);
    EXPECT_TRUE(InAssistantMenu(command));

    Trigger(CommandId::HistoryList);
    // The second choice must find the dialog of the first and prepare it again, not add another.
    Trigger(CommandId::HistoryList);
    EXPECT_EQ(Dialogs<CHistoryListDlg>(), 1);
    auto* history = Frame().findChild<CHistoryListDlg*>();
    EXPECT_EQ(history->windowTitle(), "历史宝贝下载");
    EXPECT_TRUE(history->isVisible());

    Trigger(CommandId::ShopList);
    EXPECT_EQ(Dialogs<CHistoryListDlg>(), 0);
    EXPECT_EQ(Dialogs<CShopListDlg>(), 1);
    Trigger(CommandId::HistoryList);
    EXPECT_EQ(Dialogs<CShopListDlg>(), 0);
    EXPECT_EQ(Dialogs<CHistoryListDlg>(), 1);

    // While a download works through the history list, the shop list waits.
    UserPrompts::SetTestMode(true);
    UserPrompts::TakeMessages();
    // The flag alone stands for a running download. The shop list would replace the entries the
    // download is working through, so the command must answer with a message and leave the history
    // list open.
    Frame().Shared().Batch.SetInRun(true);
    Trigger(CommandId::ShopList);
    EXPECT_EQ(UserPrompts::TakeMessages(),
              QStringList{"正在批量下载宝贝,请等下载完成或关闭下载窗口后再同步!"});
    EXPECT_EQ(Dialogs<CShopListDlg>(), 0);
    EXPECT_EQ(Dialogs<CHistoryListDlg>(), 1);
    // No download is there to end the run, so the test takes the flag back itself.
    Frame().Shared().Batch.SetInRun(false);
}

// The history list hands its list to the history batch dialog, and marks what the download got
// when that dialog closes.
TEST_F(HistoryCommandInFrameTest, ListHandsItsItemsToTheHistoryBatchAndMarksWhatItGot)
{
    // Two records, each a title, "*#", an archive key and "@#". The stream is a temporary, so the
    // file is complete and closed at the end of the statement, before the frame starts.
    std::ofstream(Path("work/historylist.txt").toStdString(), std::ios::binary)
        << "A*#30001@#B*#30002&1/T1pic@#";
    m_cookies.AddCookie(".taobao.com\tTRUE\t/\tFALSE\t0\tdemo_login\tdemo_seller");
    Start();
    m_web->TakeJarCookies();
    Trigger(CommandId::HistoryList);
    auto* history = Frame().findChild<CHistoryListDlg*>();
    ASSERT_NE(history, nullptr);
    auto& list = *static_cast<QTableWidget*>(history->Control(CHistoryListDlg::ItemList));
    // Two rows are the two records of the file, while the demo archive itself lists 34 items. The
    // list was therefore taken from the working folder.
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.rowCount() == 2; }, LoadWait));

    static_cast<QPushButton*>(history->Control(CHistoryListDlg::BatchDownloadButton))->click();
    CHistoryBatchDlg* batch = Frame().HistoryBatchDlg();
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isVisible());

    // Stands for a successful download of the second entry. The table learns of it only when the
    // batch dialog closes.
    Frame().Shared().Batch.At(1).State = EntryState::Downloaded;
    batch->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frame().HistoryBatchDlg(), nullptr);
    // A cell that was never filled has no item at all, which counts as unmarked just like an empty
    // text.
    EXPECT_EQ(list.item(0, 1) ? list.item(0, 1)->text() : QString(), "");
    ASSERT_NE(list.item(1, 1), nullptr);
    EXPECT_EQ(list.item(1, 1)->text(), "已下载");
}

// kelvo-cli history, run as a seller runs it in a working folder.
class HistoryCommandTest : public DemoMarketFixture
{
protected:
    void SetUp() override
    {
        DemoMarketFixture::SetUp();
        // The command keeps the product's web store: here one of the test's own.
        ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    }

    // The command runs in the test's folder, so file names in the arguments are relative to it,
    // and the lists and logs it writes land there.
    CliResult Run(const std::string& arguments) const
    {
        return RunCli("--proxy " + ProxyAddress() + " history " + arguments, work.Path());
    }
    void WriteCookies(const std::string& line) const
    {
        ItemPages::WriteFile(work / "cookies.txt", "# Netscape HTTP Cookie File\n" + line + "\n");
    }

    TempFolder work;
};

TEST_F(HistoryCommandTest, ListsTheArchiveWithACookieFile)
{
    WriteCookies(SellerCookie);
    // The log names an item of the second page, so the mark has to be found for an entry beyond
    // the first one.
    ItemPages::WriteFile(work / "history.txt",
                         "http://upload.taobao.com/auction/item_detail-0dbh-30012.jhtml;");
    const CliResult result = Run("--cookies cookies.txt --to 2");
    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    EXPECT_NE(result.Output.find("正在同步地第2页历史宝贝到本地,请稍候!\n"), std::string::npos);
    // The last column is empty for an item that is not in the log.
    EXPECT_NE(result.Output.find("\t30003\t\n"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("\t30012&12/"), std::string::npos);
    EXPECT_NE(result.Output.find("\t已下载\n"), std::string::npos);
    EXPECT_EQ(result.Output.find("30021"), std::string::npos);
    const std::string list = FileBytes(work / "historylist.txt");
    // Each record ends in "@#", so counting the @ signs counts the records: 20 for two pages. Item
    // 30021 would be the next one and must not appear, as --to 2 stops before it.
    EXPECT_EQ(std::count(list.begin(), list.end(), '@'), 20);
    EXPECT_NE(result.Output.find("您可以点批量下载开始下载您的历史宝贝!"), std::string::npos);
}

// A cookie file serves its run alone: nothing of it reaches the product's web store or the kept
// login, and the cookies of other sites are left out, with a word how many.
TEST_F(HistoryCommandTest, CookieFileServesItsRunAloneWithTheMarketsCookiesOnly)
{
    // One day ahead makes both cookies persistent. Session cookies would not be written to disk by
    // a web store anyway, and the search below would prove nothing.
    const std::string later = std::to_string(std::time(nullptr) + 86400);
    ItemPages::WriteFile(work / "cookies.txt",
                         "# Netscape HTTP Cookie File\n.taobao.com\tTRUE\t/\tFALSE\t" + later +
                             "\tdemo_login\tdemo_seller\n.example.org\tTRUE\t/\tFALSE\t" + later +
                             "\tforeign\tleak-me\n");
    // The shell line is spelled out here to join the error stream to the output, so the note about
    // left-out cookies is found on whichever stream it is written.
    const CliResult result = RunCommandLine("cd '" + work.Path().string() + "' && " +
                                            KELVO_BIN_DIR + "/kelvo-cli --proxy " + ProxyAddress() +
                                            " history --cookies cookies.txt 2>&1");
    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    EXPECT_NE(result.Output.find("kelvo-cli: 1 cookie of cookies.txt for other sites left out\n"),
              std::string::npos)
        << result.Output;
    // With an error code a missing data folder gives an empty loop instead of an exception:
    // nothing stored is a good result too.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work / "data", error)) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = FileBytes(entry.path());
        EXPECT_EQ(bytes.find("demo_seller"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("leak-me"), std::string::npos) << entry.path();
    }
}

// An archive that sends the browser on to the login page by a script of its page instead of a
// redirect: a read of the page that the script's navigation swallows never answers; the page is
// read again once the read's interval has passed, and the command asks for the login.
class HistoryScriptForwardTest : public HistoryCommandTest
{
protected:
    void SetUp() override
    {
        // The folder with the forwarding page is written and named in Served before the base SetUp
        // runs, so that the marketplace starts with these pages.
        const std::filesystem::path pages = work / "pages";
        std::filesystem::create_directories(pages / "upload.taobao.com/auction/goods");
        ItemPages::WriteFile(pages / "upload.taobao.com/auction/goods/goods_in_history.htm",
                             "<html><body><div>archive</div><script>location.replace("
                             "'http://login.taobao.com/member/login.jhtml?f=top');</script>"
                             "</body></html>\n");
        Served.FixturesDir = pages.string();
        HistoryCommandTest::SetUp();
    }
};

TEST_F(HistoryScriptForwardTest, ArchiveForwardingToTheLoginByScriptAsksForTheLogin)
{
    const CliResult result = Run("");
    EXPECT_EQ(result.ExitStatus, 3) << result.Output;
    // The address searched for goes on with & after f=top, unlike the one in the page's script. It
    // is therefore the command's own request for a login, not an echo of where the script went.
    EXPECT_NE(result.Output.find("http://login.taobao.com/member/login.jhtml?f=top&"),
              std::string::npos)
        << result.Output;
}

// One way for the command to end. Name becomes part of the test's name, so it must be unique and
// consist of letters, digits or underscores. An empty Printed is found in any output and leaves
// the exit status as the only check.
struct ExitCase
{
    const char* Name;
    std::string Cookie; // empty: no cookie file
    std::string Arguments;
    int ExitStatus;
    const char* Printed;
};

class HistoryExitTest : public HistoryCommandTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(HistoryExitTest, ExitStatusTellsHowTheListEnded)
{
    // Without a cookie the file is not created, so arguments that name a cookie file then point to
    // one that does not exist.
    if (!GetParam().Cookie.empty())
        WriteCookies(GetParam().Cookie);
    const CliResult result = Run(GetParam().Arguments);
    EXPECT_EQ(result.ExitStatus, GetParam().ExitStatus) << result.Output;
    EXPECT_NE(result.Output.find(GetParam().Printed), std::string::npos) << result.Output;
}

// The statuses keep the endings apart for scripts: 3 when a login is needed, 4 when the archive is
// empty, 1 when the cookie file cannot be found and 2 for a page number that is none.
INSTANTIATE_TEST_SUITE_P(
    Ends, HistoryExitTest,
    ::testing::Values(ExitCase{"notLoggedIn", "", "", 3,
                               "http://login.taobao.com/member/login.jhtml?f=top&"},
                      ExitCase{"emptyArchive", EmptySellerCookie, "--cookies cookies.txt", 4,
                               "您没有历史宝贝记录!"},
                      ExitCase{"noCookieFile", "", "--cookies missing.txt", 1, ""},
                      ExitCase{"toIsNoPage", SellerCookie, "--cookies cookies.txt --to x", 2, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
