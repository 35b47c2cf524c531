#include "HeadlessDownload.h"

#include "ConsoleItemView.h"
#include "HeadlessEngine.h"

#include "batch/BatchList.h"
#include "browser/WebEngineBrowserControl.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "extract/PublishSettingsFile.h"
#include "package/DownloadSlot.h"
#include "package/ItemDownloadFlow.h"
#include "package/LocalClock.h"
#include "platform/Timing.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

using Outcome = ItemDownloadFlow::ItemOutcome;

} // namespace

HeadlessDownload::HeadlessDownload(Options options) : m_options(std::move(options)) {}

int HeadlessDownload::Run(BatchList& batch, int startIndex, int singleItem,
                          const std::string& address)
{
    HeadlessEngine engine(m_options.Market);
    QApplication& application = engine.Application();
    ItemRecord record;
    PublishSettings settings;
    LoadPublishSettings("set.txt", settings);
    PropertyState properties;
    DownloadSlot slot;
    QWidget browsers;
    auto* itemBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    auto* descBrowser =
        new WebEngineBrowserControl(engine.Web(), &browsers, WebEngineBrowserControl::Role::Hidden);
    ConsoleItemView view(m_options.Keyword, m_options.DescPictures);
    ItemDownloadFlow flow({record, settings, properties, batch, engine.Market(), engine.Network(),
                           engine.Transfers(), Timing::Real(), LocalClock::Real(), slot},
                          PackageLayout(".", HeadlessEngine::PackageTemplate()), *itemBrowser,
                          *descBrowser, view);

    int written = 0;
    int failed = 0;
    QObject::connect(&flow, &ItemDownloadFlow::ItemEnded, [&](Outcome outcome) {
        if (outcome == Outcome::Saved) {
            ++written;
            return;
        }
        ++failed;
        if (outcome == Outcome::RowFailed)
            return;
        if (singleItem) {
            application.exit(1);
            return;
        }
        std::fprintf(stderr, "kelvo-cli: passing over the item\n");
        QTimer::singleShot(0, &flow, &ItemDownloadFlow::OnSkipItem);
    });
    QObject::connect(&flow, &ItemDownloadFlow::RunEnded, &application, &QApplication::quit);

    const auto begin = std::chrono::steady_clock::now();
    flow.OnInitDialog();
    flow.SetRunTarget(startIndex, singleItem, address);
    QTimer::singleShot(0, &flow, &ItemDownloadFlow::OnDownload);
    application.exec();
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - begin);
    flow.OnDestroy();

    std::fprintf(stderr,
                 "kelvo-cli: %d rows written, %d items not written; wall %lld ms, "
                 "transfers %lld ms\n",
                 written, failed, static_cast<long long>(wall.count()),
                 static_cast<long long>(flow.TransferTime().count()));
    return failed == 0 && (written > 0 || !singleItem) ? 0 : 1;
}
