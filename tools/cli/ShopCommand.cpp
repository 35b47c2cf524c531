/*
 * Runs the shop list flow from the command line, with a view that prints instead of a dialog. The
 * arguments are checked first; then the engine, an empty batch, a browser in the hidden role, the
 * view and the flow are built on the stack and tied together by signals. From then on the event
 * loop drives everything: the flow reports through the view and its signals, and the first call of
 * application.exit() decides the exit status.
 */
#include "ShopCommand.h"

#include "ConsoleText.h"
#include "HeadlessEngine.h"
#include "platform/CommandLine.h"

#include "batch/BatchList.h"
#include "batch/ShopListFlow.h"
#include "batch/ShopListView.h"
#include "browser/WebEngineBrowserControl.h"
#include "platform/CodePage.h"
#include "platform/Timing.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int DefaultWaitSeconds = 60;

// The shop list dialog on a terminal: status texts and messages as lines, one line per item.
class ConsoleShopView : public ShopListView
{
public:
    // The address must already be GBK, and refused is called after each message the flow shows, so
    // it has to stay callable as long as the view lives.
    ConsoleShopView(std::string address, std::string startPage, std::function<void()> refused)
        : m_address(std::move(address)), m_startPage(std::move(startPage)),
          m_refused(std::move(refused))
    {
    }

    void ShowStatus(const std::string& text) override { ConsoleText::PrintChange(m_status, text); }
    // Follows every page's rows.
    void ShowListedCount(int, bool) override { ConsoleText::Flush(); }
    // A printed line can neither be cleared nor marked afterwards, so this call and the other
    // empty ones have nothing to do on a terminal.
    void ShowReady(bool) override {}
    void ClearRows() override {}
    void AddRow(const BatchEntry& entry) override { ConsoleText::PrintEntry(entry); }
    void MarkRowDownloaded(int) override {}
    // The flow says something only when it cannot go on with what it was given.
    void ShowMessage(const std::string& text) override
    {
        // The text goes out before the callback, because the callback ends the event loop.
        ConsoleText::PrintLine(text);
        m_refused();
    }
    std::string AddressText() const override { return m_address; }
    std::string StartPageText() const override { return m_startPage; }
    // What is set here is what StartPageText() returns next, as with the edit field of a dialog.
    void SetStartPageText(const std::string& text) override { m_startPage = text; }

private:
    std::string m_address; // GBK
    std::string m_startPage;
    std::function<void()> m_refused;
    std::string m_status;
};

int Usage()
{
    std::fprintf(stderr, "usage: kelvo-cli shop ADDRESS [--from N] [--wait SECONDS]\n");
    return 2;
}

// A whole number of at least 1, or 0.
int PositiveNumber(const std::string& text)
{
    // Signs, blanks and decimal points fail the digit test, and the limit of six digits keeps
    // std::stoi from overflowing: "999999" passes, "1000000" gives 0. Leading zeros are accepted,
    // so "007" gives 7, while "000" gives 0 like any refused text.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 6)
        return 0;
    return std::stoi(text);
}

} // namespace

int RunShopCommand(const CommandLine& line)
{
    // The first positional argument is the command's own name, the second the shop address.
    if (line.Positional().size() != 2)
        return Usage();
    const std::string from = line.Option("from").value_or("1");
    // The default takes the same way as a typed value, as the text "60", so that 0 can only mean a
    // wrong argument.
    const int waitSeconds =
        PositiveNumber(line.Option("wait").value_or(std::to_string(DefaultWaitSeconds)));
    if (PositiveNumber(from) == 0 || waitSeconds == 0)
        return Usage();

    // The engine comes first because a QWidget needs an existing QApplication; being declared
    // first, it is also destroyed last, after the flow, the view and the widgets.
    HeadlessEngine engine(line.Settings());
    QApplication& application = engine.Application();
    BatchList batch;
    QWidget browsers;
    auto* shopBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    ConsoleShopView view(CodePage::Utf8ToGbk(line.Positional()[1]), from,
                         [&application] { application.exit(1); });
    ShopListFlow flow(
        {{batch, engine.Market(), Timing::Real(), "."}, engine.Network(), engine.Transfers()},
        *shopBrowser, view);

    // This limit covers only the search for the list address. Once ListAddressFound stops the
    // timer, reading the list pages is no longer bound by it.
    QTimer listAddressWait;
    listAddressWait.setSingleShot(true);
    QObject::connect(&listAddressWait, &QTimer::timeout, [&application, waitSeconds] {
        std::fprintf(stderr, "kelvo-cli: the shop page named no item list within %d s\n",
                     waitSeconds);
        application.exit(1);
    });
    QObject::connect(&flow, &ShopListFlow::ListAddressFound, &listAddressWait, &QTimer::stop);
    // The list's own time: from the list address to the last page read.
    std::chrono::steady_clock::time_point listStart;
    std::chrono::steady_clock::duration listTime{};
    int pagesRead = 0;
    QObject::connect(&flow, &ShopListFlow::ListAddressFound,
                     [&] { listStart = std::chrono::steady_clock::now(); });
    // Each page overwrites listTime, so the last page read sets the final value; when no page is
    // read it stays at zero.
    QObject::connect(&flow, &ShopListFlow::PageRead, [&](int) {
        ++pagesRead;
        listTime = std::chrono::steady_clock::now() - listStart;
    });
    QObject::connect(&flow, &ShopListFlow::ListEnded, [&application] { application.exit(0); });
    QObject::connect(&flow, &ShopListFlow::PageFailed, [&application] { application.exit(1); });

    listAddressWait.start(std::chrono::seconds(waitSeconds));
    // The flow is started from inside the event loop: application.exit() has no effect before
    // exec() runs, so a refusal raised directly by OnSync would otherwise be lost and the loop
    // would go on.
    QTimer::singleShot(0, &flow, &ShopListFlow::OnSync);
    const int status = application.exec();
    // Printed however the loop ended, so a list that broke off still reports how many items and
    // pages it got.
    std::fprintf(stderr, "kelvo-cli: %zu items listed from %d list pages in %.1f ms\n",
                 batch.Size(), pagesRead,
                 std::chrono::duration<double, std::milli>(listTime).count());
    return status;
}
