// The item download dialog end to end: the real web engine behind the demo marketplace, the
// dialog's buttons pressed as a seller presses them, rows compared with golden rows.

#include "FlowTestBench.h"
#include "GuiTestApplication.h"
#include "ItemPages.h"

#include "browser/WebEngineBrowserControl.h"
#include "browser/WebProfile.h"
#include "package/CItemBatchDlg.h"
#include "platform/CookieJar.h"
#include "uisupport/UserPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace FlowTestBench;
using Outcome = ItemDownloadFlow::ItemOutcome;
namespace fs = std::filesystem;

constexpr int RunWait = 90000;

std::string MarketItem(int id)
{
    return "http://item.taobao.com/item.htm?id=" + std::to_string(id);
}

std::string MallItem(int id)
{
    return "http://detail.tmall.com/item.htm?id=" + std::to_string(id);
}

// Whether one of the requests counted asked for an address that holds part.
bool Seen(const std::map<std::string, int>& requests, const std::string& part)
{
    for (const auto& [address, count] : requests)
        if (address.find(part) != std::string::npos && count > 0)
            return true;
    return false;
}

// The web engine takes its proxy once, so one demo marketplace serves the whole program.
DemoMarketServer& Market()
{
    static DemoMarketServer market;
    return market;
}

class ItemBatchDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        GuiTestApplication(Market().Proxy());
        UserPrompts::SetTestMode(true);
        WarmUpWebEngine();
    }

    // The web engine's first page in a process takes seconds; the tests' watchdogs are shorter.
    static void WarmUpWebEngine()
    {
        CookieJar jar;
        TempFolder storage;
        WebProfile profile(jar, QString::fromStdString(storage.Path().string()));
        QWidget host;
        auto* control = new WebEngineBrowserControl(profile, &host);
        QSignalSpy complete(control, &BrowserControl::DocumentComplete);
        control->Navigate(QStringLiteral("http://www.taobao.com/"));
        (void)complete.wait(RunWait);
    }

    void SetUp() override
    {
        ASSERT_FALSE(Market().Proxy().empty()) << "no demo marketplace";
        UserPrompts::TakeMessages();
        dialog = new CItemBatchDlg(bench.Context(), bench.Layout(), *web);
        QObject::connect(&dialog->Flow(), &ItemDownloadFlow::ItemEnded,
                         [this](Outcome outcome) { outcomes.push_back(outcome); });
        QObject::connect(&dialog->Flow(), &ItemDownloadFlow::RunEnded, [this] { ++runsEnded; });
        dialog->show();
    }

    void TearDown() override { CloseDialog(); }

    void CloseDialog()
    {
        if (dialog)
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPushButton& Button(int id) { return *static_cast<QPushButton*>(dialog->Control(id)); }
    QString Text(int id) const
    {
        QWidget* control = dialog->Control(id);
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        return static_cast<QAbstractButton*>(control)->text();
    }
    std::string SecondStatus() const { return Text(CItemBatchDlg::SecondStatus).toStdString(); }

    void DownloadSingle(const std::string& address)
    {
        dialog->SetRunTarget(-1, RunScope::SingleItem, QString::fromStdString(address));
        Button(CItemBatchDlg::DownloadButton).click();
    }
    void DownloadBatch()
    {
        dialog->SetRunTarget(0, RunScope::Batch, QString());
        Button(CItemBatchDlg::DownloadButton).click();
    }
    void AddEntry(const std::string& title, const std::string& address,
                  EntryState state = EntryState::NotDownloaded)
    {
        bench.batch.Append({ItemPages::Gbk(title), address, state});
    }

    // A mall item of the fixture folder, with its description and main picture.
    static std::string ServeMallItem(int id, const std::string& description,
                                     const std::string& picture)
    {
        ItemPages::Item item;
        item.Title = "故障演示宝贝";
        item.Description = description;
        item.Picture = picture;
        Market().Serve("detail.tmall.com/fault" + std::to_string(id) + ".htm",
                       ItemPages::MallItemPage(item));
        return "http://detail.tmall.com/fault" + std::to_string(id) + ".htm";
    }

    bool WaitForRunEnd(int runs = 1)
    {
        return QTest::qWaitFor([&] { return runsEnded >= runs; }, RunWait);
    }
    bool WaitForOutcomes(std::size_t count)
    {
        return QTest::qWaitFor([&] { return outcomes.size() >= count; }, RunWait);
    }

    // The row as UTF-8 with the working folder written as {WORK}, compared with its golden file.
    void ExpectGoldenRow(const std::string& row, const std::string& name) const
    {
        std::string text = row;
        const std::string work = bench.work.Path().string();
        for (auto at = text.find(work); at != std::string::npos; at = text.find(work, at))
            text.replace(at, work.size(), "{WORK}");
        const fs::path golden = fs::path(KELVO_FIXTURES_DIR) / "item-download" / name;
        if (!fs::exists(golden)) {
            ItemPages::WriteFile(golden, text + "\n");
            ADD_FAILURE() << "golden row written to " << golden << "; check it";
            return;
        }
        EXPECT_EQ(text + "\n", FileBytes(golden)) << name;
    }

    Workbench bench{Market()};
    TempFolder storage;
    CookieJar jar;
    std::unique_ptr<WebProfile> web =
        std::make_unique<WebProfile>(jar, QString::fromStdString(storage.Path().string()));
    QPointer<CItemBatchDlg> dialog;
    std::vector<Outcome> outcomes;
    int runsEnded{0};
};

TEST_F(ItemBatchDlgTest, OpensWithTheTemplatesControlsAndTexts)
{
    EXPECT_EQ(dialog->windowTitle(), "批量下载其他店铺宝贝");
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(Text(CItemBatchDlg::DownloadButton), "下载");
    EXPECT_EQ(Text(CItemBatchDlg::OpenFolderButton), "打开数据包所在文件夹");
    EXPECT_EQ(Text(CItemBatchDlg::RedoButton), "重新下载此宝贝");
    EXPECT_EQ(Text(CItemBatchDlg::SkipButton), "跳过此宝贝");
    EXPECT_EQ(Text(CItemBatchDlg::OnlyNewCheck), "只下载没有下载过的其他店铺宝贝");
    EXPECT_EQ(Text(CItemBatchDlg::DescPicturesCheck), "下载描述中的图片用于图片搬家");
    for (int check :
         std::initializer_list<int>{CItemBatchDlg::OnlyNewCheck, CItemBatchDlg::DescPicturesCheck})
        EXPECT_TRUE(static_cast<QCheckBox*>(dialog->Control(check))->isChecked());
    EXPECT_EQ(Text(CItemBatchDlg::FirstStatus), "点下载按扭直接开始下载!");
    EXPECT_EQ(Text(CItemBatchDlg::SecondStatus), "");
    EXPECT_EQ(Text(CItemBatchDlg::ProgressText), "");
    EXPECT_TRUE(
        static_cast<QLineEdit*>(dialog->Control(CItemBatchDlg::KeywordEdit))->text().isEmpty());
    for (int browser : {CItemBatchDlg::ItemBrowser, CItemBatchDlg::DescriptionBrowser,
                        CItemBatchDlg::NextDescriptionBrowser, CItemBatchDlg::NextItemBrowser}) {
        ASSERT_NE(qobject_cast<QWebEngineView*>(dialog->Control(browser)), nullptr) << browser;
        EXPECT_FALSE(dialog->Control(browser)->isVisible()) << browser;
    }
}

TEST_F(ItemBatchDlgTest, MarketplaceAndMallItemsBecomeGoldenRowsWithTheirPictures)
{
    bench.record.TitleOverride = ItemPages::Gbk("窗口里的标题");
    DownloadSingle(MarketItem(1001));
    ASSERT_TRUE(WaitForRunEnd()) << SecondStatus();
    EXPECT_EQ(SecondStatus(), "下载成功并保存到output/1.csv数据包");
    EXPECT_FALSE(Button(CItemBatchDlg::SkipButton).isEnabled());

    DownloadSingle(MallItem(2001));
    ASSERT_TRUE(WaitForRunEnd(2)) << SecondStatus();

    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Saved, Outcome::Saved}));
    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 2u);
    ExpectGoldenRow(rows[0], "market-1001.row");
    ExpectGoldenRow(rows[1], "mall-2001.row");
    EXPECT_EQ(bench.History(), MarketItem(1001) + ";" + MallItem(2001) + ";");
    EXPECT_TRUE(fs::exists(bench.work / "output/1/TB170882330.jpg_310x310.tbi"));
    EXPECT_TRUE(fs::exists(bench.work / "output/1/TB137765019.jpg_430x430q90.tbi"));
    // Every picture the descriptions name is stored, each once, in a folder of its item's own:
    // the second item of the same second gets the stamp with a counter.
    const fs::path secondFolder = bench.PictureFolder().string() + "_2";
    EXPECT_EQ(std::distance(fs::directory_iterator(bench.PictureFolder()), {}) +
                  std::distance(fs::directory_iterator(secondFolder), {}),
              6);
}

TEST_F(ItemBatchDlgTest, ClearedPictureBoxLeavesTheDescriptionsPicturesWhereTheyAre)
{
    static_cast<QCheckBox*>(dialog->Control(CItemBatchDlg::DescPicturesCheck))->setChecked(false);
    DownloadSingle(MarketItem(1002));
    ASSERT_TRUE(WaitForRunEnd()) << SecondStatus();

    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_NE(Field(bench.Rows()[0], Column::Description).find("http://img"), std::string::npos);
    EXPECT_EQ(Field(bench.Rows()[0], Column::Description).find("file:///"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(bench.PictureFolder()));
}

// A batch with a keyword, over the rollover from package 1 to 2: the entries without the
// keyword are passed over while the dialog lives and are back afterwards.
TEST_F(ItemBatchDlgTest, BatchWithKeywordRollsOverAndPutsPassedOverEntriesBackOnClose)
{
    std::string history;
    for (int entry = 0; entry < 199; ++entry)
        history += "http://upload.taobao.com/auction/" + std::to_string(entry) + ".htm;";
    ItemPages::WriteFile(bench.work / "history.txt", history);
    AddEntry("连衣裙 一", MarketItem(1001));
    AddEntry("手机", MarketItem(1002));
    AddEntry("连衣裙 二", "//detail.tmall.com/item.htm?id=2003");
    AddEntry("连衣裙 已下载", MarketItem(3), EntryState::Downloaded);
    static_cast<QLineEdit*>(dialog->Control(CItemBatchDlg::KeywordEdit))
        ->setText(QStringLiteral("连衣裙"));

    DownloadBatch();
    ASSERT_TRUE(WaitForRunEnd()) << SecondStatus();

    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"下载完成!"});
    EXPECT_EQ(Text(CItemBatchDlg::ProgressText), "本批已下载2个,跳过2个,还剩0个");
    EXPECT_TRUE(Button(CItemBatchDlg::SkipButton).isEnabled());
    EXPECT_EQ(bench.Rows(1).size(), 1u);
    EXPECT_EQ(bench.Rows(2).size(), 1u);
    EXPECT_EQ(bench.batch.At(1).State, EntryState::PassedOver);
    EXPECT_EQ(bench.History(), MarketItem(1001) + ";//detail.tmall.com/item.htm?id=2003;");

    CloseDialog();
    EXPECT_EQ(bench.batch.At(1).State, EntryState::NotDownloaded);
    EXPECT_EQ(bench.batch.At(0).State, EntryState::Downloaded);
    EXPECT_EQ(bench.batch.At(2).State, EntryState::Downloaded);
}

TEST_F(ItemBatchDlgTest, BatchOfDownloadedEntriesIsDoneAtOnce)
{
    AddEntry("宝贝", MarketItem(1), EntryState::Downloaded);
    DownloadBatch();
    EXPECT_EQ(runsEnded, 1);
    EXPECT_EQ(UserPrompts::TakeMessages(), QStringList{"下载完成!"});
}

// A slow mall page is skipped while it loads, a slow item page is downloaded again while it is
// fetched: the abandoned loads never become rows.
TEST_F(ItemBatchDlgTest, SkipAndRedoMidItemDropTheAbandonedWork)
{
    AddEntry("慢的天猫宝贝", MallItem(2002) + "&demo-fault=delay&demo-ms=1500");
    AddEntry("普通宝贝", MarketItem(4));
    DownloadBatch();
    ASSERT_TRUE(QTest::qWaitFor([] { return Seen(Market().Requests(), "id=2002"); }, RunWait));
    Button(CItemBatchDlg::SkipButton).click();
    ASSERT_TRUE(WaitForRunEnd()) << SecondStatus();

    const std::string slow = MarketItem(5) + "&demo-fault=delay&demo-ms=800";
    DownloadSingle(slow);
    ASSERT_TRUE(QTest::qWaitFor([] { return Seen(Market().Requests(), "id=5"); }, RunWait));
    Button(CItemBatchDlg::RedoButton).click();
    ASSERT_TRUE(WaitForRunEnd(2)) << SecondStatus();
    // Whatever of the abandoned work is still on its way ends, and what it posts is handled: none
    // of it may become a row. (The mall page given up went with its page.)
    ASSERT_TRUE(QTest::qWaitFor([this] { return bench.transfers.Running() == 0; }, RunWait));
    QCoreApplication::processEvents();

    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Saved, Outcome::Saved}));
    EXPECT_EQ(bench.Rows().size(), 2u);
    EXPECT_EQ(bench.History(), MarketItem(4) + ";" + slow + ";");
    EXPECT_EQ(bench.batch.At(0).State, EntryState::PassedOver);
}

TEST_F(ItemBatchDlgTest, ItemOfCategory111404IsNotWrittenAndTheStatusSaysWhy)
{
    DownloadSingle(MarketItem(1004));
    ASSERT_TRUE(WaitForOutcomes(1)) << SecondStatus();
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::CategoryExcluded});
    EXPECT_EQ(SecondStatus(), "类目111404的宝贝不能下载,没有保存");
    EXPECT_TRUE(bench.Rows().empty());
    EXPECT_EQ(bench.History(), "");
}

// Every fault of the demo marketplace on a mall page, its description and its pictures, with
// the watchdog shortened: no hang, no wrong row, and a status that tells the truth.
struct Fault
{
    const char* Mode;
    bool Arrives; // the page, description or picture arrives in the end
};

const Fault Faults[] = {{"refuse", false}, {"delay", true},     {"drip", true},
                        {"reset", false},  {"stall", false},    {"404", false},
                        {"500", false},    {"nomarker", false}, {"huge", false}};

class FaultTest : public ItemBatchDlgTest, public ::testing::WithParamInterface<Fault>
{
protected:
    void SetUp() override
    {
        ItemBatchDlgTest::SetUp();
        bench.timing.Watchdog = std::chrono::milliseconds(4000);
    }

    std::string Fault() const
    {
        return std::string("demo-fault=") + GetParam().Mode + "&demo-ms=100";
    }
    std::string Mode() const { return GetParam().Mode; }
};

TEST_P(FaultTest, OnTheMallPage)
{
    // nomarker takes away the placeholder the page's script writes: the page is never ready.
    DownloadSingle(MallItem(2003) + "&demo-fault=" + Mode() + "&demo-ms=10");
    ASSERT_TRUE(WaitForOutcomes(1)) << SecondStatus();
    if (GetParam().Arrives) {
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
        EXPECT_EQ(bench.Rows().size(), 1u);
    } else {
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::NotOpened});
        EXPECT_EQ(SecondStatus(), "打开宝贝失败,请点重新下载此宝贝");
        EXPECT_FALSE(fs::exists(bench.Csv(1)) && !bench.Rows().empty());
    }
}

TEST_P(FaultTest, OnTheDescription)
{
    Market().Serve("dsc.taobaocdn.com/i1/91/desc.htm",
                   ItemPages::DescriptionDocument(ItemPages::PicturesMarkup({})));
    DownloadSingle(ServeMallItem(91, "//dsc.taobaocdn.com/i1/91/desc.htm?" + Fault(), ""));
    ASSERT_TRUE(WaitForOutcomes(1)) << SecondStatus();
    // A description has no placeholder to lose.
    if (GetParam().Arrives || Mode() == "nomarker") {
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
        EXPECT_EQ(Field(bench.Rows().at(0), Column::Description), "\"<p>宝贝描述</p>\"");
    } else {
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::NotOpened});
        EXPECT_EQ(SecondStatus(), "获取宝贝描述失败,请点重新下载此宝贝");
        EXPECT_FALSE(fs::exists(bench.Csv(1)) && !bench.Rows().empty());
    }
}

TEST_P(FaultTest, OnThePictures)
{
    // The picture's name ends the query, so that the fault travels with its address. Markup
    // read from a browser writes "&" as "&amp;", and so the server sees it.
    Market().Serve("img05.taobaocdn.com/p?amp;demo-ms=100&amp;f=/T1fault.jpg", "main picture");
    Market().Serve("img06.taobaocdn.com/p?amp;demo-ms=100&amp;f=/d1.jpg", "description picture");
    Market().Serve("dsc.taobaocdn.com/i1/92/desc.htm",
                   ItemPages::DescriptionDocument(ItemPages::PicturesMarkup(
                       {"http://img06.taobaocdn.com/p?" + Fault() + "&f=/d1.jpg"})));
    DownloadSingle(ServeMallItem(92, "//dsc.taobaocdn.com/i1/92/desc.htm",
                                 "http://img05.taobaocdn.com/p?" + Fault() + "&f=/T1fault.jpg"));
    ASSERT_TRUE(WaitForRunEnd()) << SecondStatus();

    // Pictures have no placeholder either; a whole body is a picture, but a 50 MB picture is beyond
    // what a picture may be and fails like a broken transfer.
    const bool arrives = GetParam().Arrives || Mode() == "nomarker";
    const std::string row = bench.Rows().at(0);
    EXPECT_EQ(Field(row, Column::Picture), arrives ? "\"T1fault:0:0:;\"" : "\":0:0:;\"");
    EXPECT_EQ(Field(row, Column::Description).find("http://img06") == std::string::npos, arrives);
    EXPECT_EQ(SecondStatus(), arrives ? "下载成功并保存到output/1.csv数据包"
                                      : "下载成功并保存到output/1.csv数据包,宝贝图片下载失败");
}

INSTANTIATE_TEST_SUITE_P(DemoMarketFaults, FaultTest, ::testing::ValuesIn(Faults),
                         [](const auto& info) { return std::string(info.param.Mode); });

// An answer that grows without end, on a mall page or on its description, under a watchdog that
// never runs out: the hidden view ends the page where it passes what a page can be, gives it up
// at once and drops it, and the next item is written as if the answer had not been there.
struct EndlessAnswer
{
    const char* Mode;
    bool OnDescription;
};

const EndlessAnswer EndlessAnswers[] = {{"huge", false}, {"endless", false}, {"gzip-bomb", false},
                                        {"huge", true},  {"endless", true},  {"gzip-bomb", true}};

class EndlessAnswerTest : public ItemBatchDlgTest,
                          public ::testing::WithParamInterface<EndlessAnswer>
{
};

TEST_P(EndlessAnswerTest, PageIsDiscardedAndTheNextItemWritten)
{
    const std::string fault = std::string("demo-fault=") + GetParam().Mode;
    const bool onDescription = GetParam().OnDescription;
    AddEntry("无尽的回答",
             onDescription ? ServeMallItem(93, "//dsc.taobaocdn.com/i1/93/desc.htm?" + fault, "")
                           : MallItem(2003) + "&" + fault);
    AddEntry("下一个宝贝", MallItem(2001));
    const auto& view = *static_cast<QWebEngineView*>(dialog->Control(
        onDescription ? CItemBatchDlg::DescriptionBrowser : CItemBatchDlg::ItemBrowser));
    const QPointer<QWebEnginePage> answered = view.page();

    DownloadBatch();
    ASSERT_TRUE(WaitForOutcomes(1)) << SecondStatus();
    EXPECT_EQ(SecondStatus(), std::string(onDescription ? "获取宝贝描述失败" : "打开宝贝失败") +
                                  ",请点重新下载此宝贝或跳过此宝贝");
    Button(CItemBatchDlg::SkipButton).click();
    ASSERT_TRUE(WaitForRunEnd()) << SecondStatus();

    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::NotOpened, Outcome::Saved}));
    // The page that took the answer is gone, and what the engine held for it.
    EXPECT_TRUE(answered.isNull());
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(bench.History(), MallItem(2001) + ";");
}

INSTANTIATE_TEST_SUITE_P(DemoMarketFaults, EndlessAnswerTest, ::testing::ValuesIn(EndlessAnswers),
                         [](const auto& info) {
                             std::string name = info.param.Mode;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name + (info.param.OnDescription ? "OnTheDescription"
                                                                     : "OnTheMallPage");
                         });

} // namespace
