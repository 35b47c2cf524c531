/*
 * Drives the item download flow from a terminal by answering its signals instead of showing a
 * dialog. Run builds the engine, the hidden browsers, the view and the flow, then posts the
 * download and stays in the event loop until a handler ends it. The handlers count rows and
 * failures, skip items or stop the run, and the counts together with the loop's exit code decide
 * the status.
 */
#include "HeadlessDownload.h"

#include "ConsoleItemView.h"
#include "ConsoleText.h"
#include "HeadlessEngine.h"

#include "batch/BatchList.h"
#include "browser/WebEngineBrowserControl.h"
#include "extract/PublishSettingsFile.h"
#include "package/DownloadShare.h"
#include "package/ItemDownloadFlow.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

using Outcome = ItemDownloadFlow::ItemOutcome;

} // namespace

HeadlessDownload::HeadlessDownload(Options options) : m_options(std::move(options)) {}

int HeadlessDownload::Run(BatchList& batch, int startIndex, RunScope scope,
                          const std::string& address)
{
    HeadlessEngine engine(m_options.Market);
    QApplication& application = engine.Application();
    DownloadShare share;
    LoadPublishSettings("set.txt", share.Settings);
    // Parent of the four browsers, which it deletes with itself. It is declared after the engine,
    // which holds the QApplication that widgets need, and before the flow, which uses the browsers
    // by reference.
    QWidget browsers;
    auto* itemBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    auto* descBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    auto* nextItemBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    auto* nextDescBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    ConsoleItemView view(m_options.Keyword, m_options.DescPictures);
    ItemDownloadFlow flow(
        share.ContextFor(batch, engine.Market(), engine.Network(), engine.Transfers()),
        PackageLayout(".", HeadlessEngine::PackageTemplate()),
        {*itemBrowser, *descBrowser, *nextItemBrowser, *nextDescBrowser}, view);

    int written = 0;
    int failed = 0;
    QObject::connect(&flow, &ItemDownloadFlow::ItemEnded, [&](Outcome outcome) {
        if (outcome == Outcome::Saved) {
            ++written;
            return;
        }
        ++failed;
        // The run goes on by itself past these.
        if (outcome == Outcome::RowFailed || outcome == Outcome::NotAnItem)
            return;
        // A package that cannot be written here takes no further row.
        if (scope == RunScope::SingleItem || outcome == Outcome::NotStored) {
            // The exit code 1 comes back from exec() below and fails the run.
            application.exit(1);
            return;
        }
        std::fprintf(stderr, "kelvo-cli: passing over the item\n");
        // Posted rather than called, so the flow returns from emitting ItemEnded before it is told
        // to skip.
        QTimer::singleShot(0, &flow, &ItemDownloadFlow::OnSkipItem);
    });
    // quit() ends the loop with 0 even after failed items; the failed count still makes the final
    // status 1.
    QObject::connect(&flow, &ItemDownloadFlow::RunEnded, &application, &QApplication::quit);
    QObject::connect(&flow, &ItemDownloadFlow::FolderBusy, [&application] {
        ConsoleText::PrintReason(PackageWriter::FolderBusyText());
        application.exit(1);
    });

    const auto begin = std::chrono::steady_clock::now();
    flow.OnInitDialog();
    flow.SetRunTarget(startIndex, scope, address);
    // Started from inside the event loop, because an exit() called before exec() would have no
    // effect.
    QTimer::singleShot(0, &flow, &ItemDownloadFlow::OnDownload);
    const int ended = application.exec();
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - begin);
    flow.OnDestroy();

    std::fprintf(stderr,
                 "kelvo-cli: %d rows written, %d items not written; wall %lld ms, "
                 "transfers %lld ms\n",
                 written, failed, static_cast<long long>(wall.count()),
                 static_cast<long long>(flow.TransferTime().count()));
    // A batch with nothing left to download (0 written, 0 failed) succeeds, while a single item
    // with the same counts returns 1.
    return ended == 0 && failed == 0 && (written > 0 || scope == RunScope::Batch) ? 0 : 1;
}
