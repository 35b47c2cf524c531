#pragma once

#include "FileBytes.h"
#include "FixedClock.h"
#include "ItemPages.h"
#include "MarketServer.h"
#include "TempFolder.h"

#include "batch/BatchList.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "package/DownloadSlot.h"
#include "package/ItemDownloadFlow.h"
#include "package/ItemDownloadView.h"
#include "package/LocalClock.h"
#include "package/PackageRowBuilder.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"
#include "platform/NetworkContext.h"
#include "platform/Timing.h"
#include "platform/TransferPool.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace FlowTestBench {

// The row's columns by name.
namespace Column = PackageRowBuilder::Column;

// Waits that return at once; the watchdog runs for the interval a test sets (by default far
// longer than any test, so that only the tests about the watchdog see it fire).
class TestTiming : public Timing
{
public:
    using Timing::Pause;
    void Pause(std::chrono::milliseconds, const CancelFlag&) const override {}
    std::chrono::milliseconds Interval(std::chrono::milliseconds wait) const override
    {
        return wait == HiddenPageWait::WatchdogWait ? Watchdog : wait;
    }
    std::chrono::milliseconds Watchdog{std::chrono::hours(1)};
};

// Every wait in a millisecond but one, which runs for the interval a test sets (by default far
// longer than any test): the list flows' notices and reloads.
class QuickTiming : public Timing
{
public:
    explicit QuickTiming(std::chrono::milliseconds setWait) : m_setWait(setWait) {}

    using Timing::Pause;
    void Pause(std::chrono::milliseconds, const CancelFlag&) const override {}
    std::chrono::milliseconds Interval(std::chrono::milliseconds wait) const override
    {
        return wait == m_setWait ? Set : std::chrono::milliseconds(1);
    }
    std::chrono::milliseconds Set{std::chrono::hours(1)};

private:
    std::chrono::milliseconds m_setWait;
};

// What the flow showed, in UTF-8, and the answers of its check box and keyword edit.
class RecordingView : public ItemDownloadView
{
public:
    void ShowTarget(const std::string& text) override { Target = Utf8(text); }
    void ShowFirstStatus(const std::string& text) override { First.push_back(Utf8(text)); }
    void ShowSecondStatus(const std::string& text) override { Second.push_back(Utf8(text)); }
    void ShowBatchProgress(const std::string& text) override { Progress = Utf8(text); }
    void EnableSkip(bool enabled) override { SkipEnabled = enabled; }
    void EnableDownload(bool enabled) override { DownloadEnabled = enabled; }
    void ShowMessage(const std::string& text) override { Messages.push_back(Utf8(text)); }
    void ShowReport(const std::string& text) override { Reports.push_back(Utf8(text)); }
    bool Confirm(const std::string& question) override
    {
        Questions.push_back(Utf8(question));
        return ConfirmAnswer;
    }
    void OpenFolder(const std::string& path) override { OpenedFolder = path; }
    std::string Keyword() const override { return CodePage::Utf8ToGbk(KeywordText); }
    bool DescPicturesWanted() const override { return DescPictures; }

    bool SecondShows(const std::string& text) const
    {
        return std::find(Second.begin(), Second.end(), text) != Second.end();
    }
    std::string LastSecond() const { return Second.empty() ? std::string() : Second.back(); }

    static std::string Utf8(const std::string& gbk) { return CodePage::GbkToUtf8(gbk); }

    std::string Target;
    std::vector<std::string> First;
    std::vector<std::string> Second;
    std::vector<std::string> Messages;
    std::vector<std::string> Reports;
    std::string Progress;
    std::string OpenedFolder;
    bool SkipEnabled{true};
    bool DownloadEnabled{true};
    std::vector<std::string> Questions;
    bool ConfirmAnswer{true};
    std::string KeywordText;
    bool DescPictures{true};
};

inline QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "kelvo-flow-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance()
                                               ? QCoreApplication::instance()
                                               : new QCoreApplication(argc, argv);
    return *application;
}

// The rows of a package file as UTF-8 lines (its template lines first).
inline std::vector<std::string> PackageRows(const std::filesystem::path& csv)
{
    const std::string bytes = FileBytes(csv);
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text[i / 2] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8));
    const std::string utf8 = CodePage::GbkToUtf8(CodePage::Utf16ToGbk(text));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end = utf8.find('\n'); end != std::string::npos;
         begin = end + 1, end = utf8.find('\n', begin))
        lines.push_back(utf8.substr(begin, end - begin));
    return lines;
}

// The field of a tab-separated row at column (from 0, PackageRowBuilder::Column).
inline std::string Field(const std::string& row, int column)
{
    std::size_t begin = 0;
    for (int i = 0; i < column; ++i) {
        begin = row.find('\t', begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    return row.substr(begin, row.find('\t', begin) - begin);
}

// The demo marketplace on a free loopback port, answering from a fixture folder before its
// catalogue; it counts the requests of every address and holds back the answers a test delays.
class DemoMarketServer
{
public:
    DemoMarketServer()
    {
        MarketServer::Options options;
        options.FixturesDir = fixtures.Path().string();
        options.RequestWatcher = [watch = watch](const std::string& address) {
            std::chrono::milliseconds delay{0};
            {
                std::lock_guard<std::mutex> lock(watch->Lock);
                ++watch->Counts[address];
                const auto delayed = watch->Delays.find(address);
                if (delayed != watch->Delays.end())
                    delay = delayed->second;
            }
            std::this_thread::sleep_for(delay);
        };
        server = std::make_unique<MarketServer>(options);
        port = server->Start(0);
    }
    ~DemoMarketServer() { server->Stop(); }

    std::string Proxy() const { return port > 0 ? "127.0.0.1:" + std::to_string(port) : ""; }

    // The file that answers http://hostAndPath.
    void Serve(const std::string& hostAndPath, const std::string& bytes) const
    {
        ItemPages::WriteFile(fixtures / hostAndPath, bytes);
    }

    // The answers to address wait so long before they begin.
    void Delay(const std::string& address, std::chrono::milliseconds wait) const
    {
        std::lock_guard<std::mutex> lock(watch->Lock);
        watch->Delays[address] = wait;
    }

    // Every address asked for, with how often it was.
    std::map<std::string, int> Requests() const
    {
        std::lock_guard<std::mutex> lock(watch->Lock);
        return watch->Counts;
    }

private:
    struct Watch
    {
        std::mutex Lock;
        std::map<std::string, int> Counts;
        std::map<std::string, std::chrono::milliseconds> Delays;
    };

    TempFolder fixtures;
    std::shared_ptr<Watch> watch = std::make_shared<Watch>();
    std::unique_ptr<MarketServer> server;
    int port{-1};
};

// The shared state and the working folder, with the sample category templates: what the item
// download works on, as the main frame and the command-line tool give it.
class Workbench
{
public:
    explicit Workbench(const DemoMarketServer& market)
    {
        Application();
        network.Proxy = market.Proxy();
        network.ReadWindow = std::chrono::milliseconds(50);
        properties.Caches.Folder = (work / "moban").string() + "/";
        std::filesystem::copy(std::string(KELVO_SOURCE_DIR) + "/res/moban", work / "moban");
    }

    PackageLayout Layout() const
    {
        return PackageLayout(work.Path().string(),
                             std::string(KELVO_SOURCE_DIR) + "/res/moban.csv");
    }

    ItemDownloadContext Context()
    {
        return {record,  settings,  properties, batch, market,
                network, transfers, timing,     clock, slot};
    }

    std::filesystem::path Csv(int number) const
    {
        return work / ("output/" + std::to_string(number) + ".csv");
    }
    std::vector<std::string> Rows(int number = 1) const
    {
        std::vector<std::string> rows = PackageRows(Csv(number));
        // The template's three lines come first.
        return rows.size() < 3 ? std::vector<std::string>()
                               : std::vector<std::string>(rows.begin() + 3, rows.end());
    }
    std::string History() const { return FileBytes(work / "history2.txt"); }
    std::filesystem::path PictureFolder() const { return work / "image" / FixedClock::Stamp; }

    TempFolder work;
    NetworkContext network;
    TestTiming timing;
    FixedClock clock;
    MarketSettings market;
    ItemRecord record;
    PublishSettings settings;
    PropertyState properties;
    BatchList batch;
    DownloadSlot slot;
    // Ends before the network and the waits its workers use.
    TransferPool transfers;
};

} // namespace FlowTestBench
