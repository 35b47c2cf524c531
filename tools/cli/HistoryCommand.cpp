/*
 * Synchronises the archive's history list from a terminal and reports how it ended through the
 * exit status. The arguments are checked before the web engine starts. After that the flow reads
 * pages through one hidden browser and shows them through the console view, while signals, the
 * login callback and a timer each end the event loop with their own code. That code is the
 * command's result.
 */
#include "HistoryCommand.h"

#include "ConsoleText.h"
#include "HeadlessEngine.h"
#include "platform/CommandLine.h"

#include "batch/BatchList.h"
#include "batch/HistoryListFlow.h"
#include "batch/HistoryListRules.h"
#include "batch/HistoryListView.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/CodePage.h"
#include "platform/Timing.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// How long the archive may take to show a list page.
constexpr std::chrono::seconds PageWait{60};

// These values are the process's exit codes, passed through application.exit() and returned by
// exec(), so changing one changes what calling scripts see.
enum ExitStatus
{
    Listed = 0,
    Failed = 1,
    WrongUsage = 2,
    LoginAsked = 3,
    ArchiveEmpty = 4,
};

// The history list dialog on a terminal: status texts and messages as lines, one line per item.
class ConsoleHistoryView : public HistoryListView
{
public:
    // The view knows nothing of the application; loginAsked is how it ends the run when the flow
    // wants a login window.
    ConsoleHistoryView(std::string from, std::string to, std::function<void()> loginAsked)
        : m_from(std::move(from)), m_to(std::move(to)), m_loginAsked(std::move(loginAsked))
    {
    }

    void ShowStatus(const std::string& text) override { ConsoleText::PrintChange(m_status, text); }
    void ShowButtons(Buttons) override {}
    void ShowWaitingWindow() override {}
    void ShowFullWindow() override {}
    void HideWindow() override {}
    void OpenLoginWindow(const std::string& address) override
    {
        std::printf("kelvo-cli: the archive asks for a login. Log in at %s in a kelvo browser "
                    "window and run this again, or give the login's cookies with --cookies "
                    "FILE.\n",
                    address.c_str());
        // Flushed before the callback, so the instructions are out before the run starts to end.
        std::fflush(stdout);
        m_loginAsked();
    }
    void CloseWindow() override {}
    void ClearRows() override {}
    void AddRow(const BatchEntry& entry) override { ConsoleText::PrintEntry(entry); }
    void MarkRowDownloaded(int) override {}
    void ShowMessage(const std::string& text) override { ConsoleText::PrintLine(text); }
    std::string FromText() const override { return m_from; }
    std::string ToText() const override { return m_to; }
    // The flow may rewrite the range, and FromText and ToText then return the new values.
    void SetRange(const std::string& from, const std::string& to) override
    {
        m_from = from;
        m_to = to;
    }

private:
    std::string m_from; // GBK
    std::string m_to;
    std::function<void()> m_loginAsked;
    std::string m_status;
};

int Usage()
{
    std::fprintf(stderr, "usage: kelvo-cli history [--from N] [--to M] [--cookies FILE]\n");
    return WrongUsage;
}

// Accepts one to six digits with a value above zero: "12" and "007" pass, "0", "-3" and "1234567"
// do not. The checks before std::stoi keep it from throwing on empty, non-numeric or too large
// text.
bool IsPageNumber(const std::string& text)
{
    return !text.empty() && text.size() <= 6 &&
           text.find_first_not_of("0123456789") == std::string::npos && std::stoi(text) > 0;
}

} // namespace

int RunHistoryCommand(const CommandLine& line)
{
    // Converted to GBK like the --to text, so that the two can be compared byte for byte.
    const std::string last = CodePage::Utf8ToGbk(HistoryListRules::ToTheLast);
    const std::string from = line.Option("from").value_or("1");
    const std::string to = line.Option("to") ? CodePage::Utf8ToGbk(*line.Option("to")) : last;
    if (line.Positional().size() != 1 || !IsPageNumber(from) || (to != last && !IsPageNumber(to)))
        return Usage();

    HeadlessEngine engine(line.Settings());
    // UseLogin returns true whenever no file is given, so cookies holds a value inside this
    // branch.
    if (const auto cookies = line.Option("cookies"); !engine.UseLogin(cookies)) {
        std::fprintf(stderr, "kelvo-cli: no cookies could be read from %s\n", cookies->c_str());
        return Failed;
    }
    QApplication& application = engine.Application();
    BatchList batch;
    QWidget browsers;
    auto* archiveBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    ConsoleHistoryView view(from, to, [&application] { application.exit(LoginAsked); });
    HistoryListFlow flow({batch, engine.Market(), Timing::Real(), "."}, *archiveBrowser, view);

    // Limits the wait for each page, not the whole run.
    QTimer pageWait;
    pageWait.setSingleShot(true);
    QObject::connect(&pageWait, &QTimer::timeout, [&application] {
        std::fprintf(stderr, "kelvo-cli: no archive list page showed within %lld s\n",
                     static_cast<long long>(PageWait.count()));
        application.exit(Failed);
    });
    // Starting a running timer sets it back to the full wait: a page read after 50 seconds gives
    // the next one until second 110.
    QObject::connect(&flow, &HistoryListFlow::PageRead, &pageWait,
                     [&pageWait] { pageWait.start(PageWait); });
    QObject::connect(&flow, &HistoryListFlow::ListReady,
                     [&application] { application.exit(Listed); });
    QObject::connect(&flow, &HistoryListFlow::ArchiveEmpty,
                     [&application] { application.exit(ArchiveEmpty); });

    pageWait.start(PageWait);
    // Posted so that the sync begins inside exec(), where the exit calls of the handlers take
    // effect.
    QTimer::singleShot(0, &flow, &HistoryListFlow::OnSync);
    return application.exec();
}
