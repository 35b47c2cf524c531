#include "HistoryBatchCommand.h"

#include "ConsoleText.h"
#include "HeadlessEngine.h"
#include "platform/CommandLine.h"

#include "batch/BatchList.h"
#include "batch/DownloadedAddresses.h"
#include "batch/HistoryListRules.h"
#include "batch/ListFile.h"
#include "extract/PublishSettingsFile.h"
#include "package/DownloadShare.h"
#include "package/HistoryBatchFlow.h"
#include "package/HistoryBatchView.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"

#include <QTimer>

#include <cstdio>

namespace {

using Outcome = HistoryBatchFlow::ItemOutcome;

// The history batch dialog on a terminal: every status text that changes, and every message, on
// a line of its own; the keyword and the check box come from the command line.
class ConsoleHistoryView : public HistoryBatchView
{
public:
    ConsoleHistoryView(std::string keyword, bool onlyNotDownloaded)
        : m_keyword(std::move(keyword)), m_onlyNotDownloaded(onlyNotDownloaded)
    {
    }

    void ShowFirstStatus(const std::string& text) override
    {
        ConsoleText::PrintChange(m_first, text);
    }
    void ShowSecondStatus(const std::string& text) override
    {
        ConsoleText::PrintChange(m_second, text);
    }
    void EnableSkip(bool) override {}
    void EnableDownload(bool) override {}
    void ShowMessage(const std::string& text) override { ConsoleText::PrintLine(text); }
    void OpenFolder(const std::string&) override {}
    std::string Keyword() const override { return m_keyword; }
    bool OnlyNotDownloaded() const override { return m_onlyNotDownloaded; }

private:
    std::string m_keyword; // GBK
    bool m_onlyNotDownloaded;
    std::string m_first;
    std::string m_second;
};

int Usage()
{
    std::fprintf(stderr, "usage: kelvo-cli history-batch [--keyword K] [--all] [--cookies FILE]\n");
    return 2;
}

// The list as the history list dialog fills the batch list: an entry whose archived item page is
// in the archived items' log is downloaded.
// The list file's entries, marked downloaded as the history list marks them.
BatchList ReadHistoryList(const std::string& listBytes, const MarketSettings& market)
{
    std::string logText;
    ByteFile::ReadAll(DownloadedAddresses::ArchivedItemsLog, logText);
    const DownloadedAddresses logged(logText);
    BatchList batch;
    for (const ListRecord& record : ListFile::Records(listBytes))
        batch.Append(HistoryListRules::Entry(record, logged, market));
    return batch;
}

} // namespace

int RunHistoryBatchCommand(const CommandLine& line)
{
    if (line.Positional().size() != 1)
        return Usage();
    std::string listBytes;
    if (!ByteFile::ReadAll(BatchList::HistoryListFile, listBytes)) {
        std::fprintf(stderr, "kelvo-cli: cannot read %s\n", BatchList::HistoryListFile);
        return 1;
    }
    HeadlessEngine engine(line.Settings());
    const auto cookieFile = line.Option("cookies");
    if (!engine.UseLogin(cookieFile)) {
        std::fprintf(stderr, "kelvo-cli: no cookies could be read from %s\n", cookieFile->c_str());
        return 1;
    }
    QApplication& application = engine.Application();
    BatchList batch = ReadHistoryList(listBytes, engine.Market());
    DownloadShare share;
    LoadPublishSettings("set.txt", share.Settings);
    ConsoleHistoryView view(CodePage::Utf8ToGbk(line.Option("keyword").value_or("")),
                            !line.Flag("all"));
    HistoryBatchFlow flow(
        share.ContextFor(batch, engine.Market(), engine.Network(), engine.Transfers()),
        PackageLayout(".", HeadlessEngine::PackageTemplate()), view);

    int written = 0;
    int failed = 0;
    // An item that is not written is passed over, as a seller would skip it.
    QObject::connect(&flow, &HistoryBatchFlow::ItemEnded, [&](Outcome outcome) {
        if (outcome == Outcome::Saved) {
            ++written;
            return;
        }
        ++failed;
        // A package that cannot be written here takes no further row.
        if (outcome == Outcome::NotStored) {
            application.exit(1);
            return;
        }
        std::fprintf(stderr, "kelvo-cli: passing over the item\n");
        QTimer::singleShot(0, &flow, &HistoryBatchFlow::OnSkipItem);
    });
    QObject::connect(&flow, &HistoryBatchFlow::RunEnded, &application, &QApplication::quit);
    QObject::connect(&flow, &HistoryBatchFlow::FolderBusy, [&application] {
        ConsoleText::PrintReason(PackageWriter::FolderBusyText());
        application.exit(1);
    });

    flow.OnInitDialog();
    flow.SetRunTarget(0, RunScope::Batch);
    QTimer::singleShot(0, &flow, &HistoryBatchFlow::OnDownload);
    const int ended = application.exec();
    flow.OnDestroy();
    std::fprintf(stderr, "kelvo-cli: %d rows written, %d items not written\n", written, failed);
    return ended == 0 && failed == 0 ? 0 : 1;
}
