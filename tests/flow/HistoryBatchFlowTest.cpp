// The road of archived items into the data package, driven as the dialog drives it: the archived
// item pages and pictures by workers against the demo marketplace.

#include "FakeBrowserControl.h"
#include "FlowTestBench.h"
#include "FullDisk.h"

#include "package/HistoryBatchFlow.h"
#include "package/HistoryBatchView.h"

#include <gtest/gtest.h>

namespace {

using namespace FlowTestBench;
using Outcome = HistoryBatchFlow::ItemOutcome;
namespace fs = std::filesystem;

const std::string ArchivePath = "upload.taobao.com/auction/item_detail-0dbh-";
const std::string NotOpened = "打开历史宝贝失败,请点重新下载此宝贝或跳过此宝贝";
const std::string Busy = "另一个下载窗口正在下载,请等它完成!";

std::string ArchiveAddress(const std::string& id)
{
    return "http://" + ArchivePath + id + ".jhtml";
}

// What the flow showed, in UTF-8, and the answers of its keyword edit and check box.
class HistoryView : public HistoryBatchView
{
public:
    void ShowFirstStatus(const std::string& text) override { First.push_back(Utf8(text)); }
    void ShowSecondStatus(const std::string& text) override { Second.push_back(Utf8(text)); }
    void EnableSkip(bool enabled) override { SkipEnabled = enabled; }
    void EnableDownload(bool enabled) override { DownloadEnabled = enabled; }
    void ShowMessage(const std::string& text) override { Messages.push_back(Utf8(text)); }
    void OpenFolder(const std::string& path) override { OpenedFolder = path; }
    std::string Keyword() const override { return CodePage::Utf8ToGbk(KeywordText); }
    bool OnlyNotDownloaded() const override { return OnlyNew; }

    bool SecondShows(const std::string& text) const
    {
        return std::find(Second.begin(), Second.end(), text) != Second.end();
    }
    std::string LastSecond() const { return Second.empty() ? std::string() : Second.back(); }
    static std::string Utf8(const std::string& gbk) { return CodePage::GbkToUtf8(gbk); }

    std::vector<std::string> First;
    std::vector<std::string> Second;
    std::vector<std::string> Messages;
    std::string OpenedFolder;
    bool SkipEnabled{true};
    bool DownloadEnabled{true};
    std::string KeywordText;
    bool OnlyNew{true};
};

// An archived item page as the archive writes it: the category in a search link, the price, the
// location label, and the marker near its end. Empty values leave their part out.
struct ArchivePage
{
    std::string CategoryId{"50012345"};
    std::string Price{"66.00"};
    std::string Location{"浙江杭州"};

    std::string Bytes() const
    {
        std::string html = "<html><head><title>历史宝贝</title></head><body><div class=crumbs>";
        if (!CategoryId.empty())
            html += "<a href=\"http://s.taobao.com/search?category=item_" + CategoryId +
                    "&from=archive\">同类宝贝</a>";
        html += "</div><ul><li>一口价：<strong id=J_StrPrice>" + Price + "</strong> 元</li>";
        if (!Location.empty())
            html += "<li><span class=\"label\">所 在 地：</span>" + Location + "</li>";
        return ItemPages::Gbk(html + "</ul><div id=footer>关于淘宝 | 版权所有</div></body></html>");
    }
};

class HistoryBatchFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        flow = std::make_unique<HistoryBatchFlow>(bench.Context(), bench.Layout(), view);
        QObject::connect(flow.get(), &HistoryBatchFlow::ItemEnded,
                         [this](Outcome outcome) { outcomes.push_back(outcome); });
        QObject::connect(flow.get(), &HistoryBatchFlow::RunEnded, [this] { ++runsEnded; });
        QObject::connect(flow.get(), &HistoryBatchFlow::MarkDownloaded, [this] { ++marks; });
        flow->OnInitDialog();
    }

    void ServeItem(const std::string& id, const ArchivePage& page = {})
    {
        market.Serve(ArchivePath + id + ".jhtml", page.Bytes());
    }

    void AddEntry(const std::string& title, const std::string& key,
                  EntryState state = EntryState::NotDownloaded)
    {
        bench.batch.Append({ItemPages::Gbk(title), key, state});
    }

    void RunBatch()
    {
        flow->SetRunTarget(0, RunScope::Batch);
        flow->OnDownload();
    }

    void RunSingle(int index)
    {
        flow->SetRunTarget(index, RunScope::SingleItem);
        flow->OnDownload();
    }

    bool WaitForRunEnd(int runs = 1)
    {
        return QTest::qWaitFor([&] { return runsEnded >= runs; }, 60000);
    }

    bool WaitForOutcomes(std::size_t count)
    {
        return QTest::qWaitFor([&] { return outcomes.size() >= count; }, 60000);
    }

    // Lets every worker still running report, and the pause between items pass, so that late
    // work shows if it were taken.
    void Settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return bench.transfers.Running() == 0; }, 60000));
        QTest::qWait(2 * HistoryBatchFlow::NextItemWait.count());
    }

    std::vector<std::string> Titles(int package = 1) const
    {
        std::vector<std::string> titles;
        for (const std::string& row : bench.Rows(package))
            titles.push_back(Field(row, Column::Title));
        return titles;
    }

    std::string ArchiveLog() const { return FileBytes(bench.work / "history.txt"); }

    DemoMarketServer market;
    Workbench bench{market};
    HistoryView view;
    std::unique_ptr<HistoryBatchFlow> flow;
    std::vector<Outcome> outcomes;
    int runsEnded{0};
    int marks{0};
};

TEST_F(HistoryBatchFlowTest, ArchivedItemBecomesARowWithItsPageFieldsAndLogEntry)
{
    // A category without a template file: the archived row carries no attributes anyway.
    ServeItem("30001");
    market.Serve("img01.taobaocdn.com/bao/uploaded/i1/T1a.jpg", "picture");
    AddEntry("旧款连衣裙", "30001&1/T1a");

    RunSingle(0);
    ASSERT_TRUE(WaitForRunEnd());

    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Field(rows[0], Column::Title), "旧款连衣裙");
    EXPECT_EQ(Field(rows[0], Column::Category), "50012345");
    EXPECT_EQ(Field(rows[0], Column::Province), "\"浙江\"");
    EXPECT_EQ(Field(rows[0], Column::City), "\"杭州\"");
    EXPECT_EQ(Field(rows[0], Column::Price), "66.00");
    EXPECT_EQ(Field(rows[0], Column::Picture), "\"T1a:0:0:;\"");
    EXPECT_EQ(view.Second, (std::vector<std::string>{"", "保存文件名:1.csv", "打开历史宝贝成功",
                                                     "开始下载宝贝图片", "下载宝贝图片成功",
                                                     "下载成功并保存到output/1.csv数据包"}));
    EXPECT_EQ(ArchiveLog(), ArchiveAddress("30001") + ";");
    EXPECT_EQ(bench.batch.At(0).State, EntryState::Downloaded);
    EXPECT_FALSE(view.SkipEnabled);
    EXPECT_TRUE(view.Messages.empty());
    flow->OnOpenFolder();
    EXPECT_EQ(view.OpenedFolder, (bench.work / "output").string());
}

// The picture comes from the server the key names, the number written with two digits; a key
// without a picture path downloads none, and a picture that cannot be had is not named.
struct PictureCase
{
    const char* Name;
    std::string Key;
    std::string ServedPicture; // host and path; empty: none
    std::string Column36;
    std::string StoredFile; // in output/1; empty: none
    bool Failed;
};

class HistoryPictureTest : public HistoryBatchFlowTest,
                           public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(HistoryPictureTest, RowNamesOnlyTheStoredPicture)
{
    const PictureCase& c = GetParam();
    ServeItem("30002");
    if (!c.ServedPicture.empty())
        market.Serve(c.ServedPicture, "picture");
    AddEntry("旧款衬衫", c.Key);

    RunSingle(0);
    ASSERT_TRUE(WaitForRunEnd());

    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(Field(bench.Rows()[0], Column::Picture), c.Column36);
    const std::string saved = "下载成功并保存到output/1.csv数据包";
    EXPECT_EQ(view.LastSecond(), c.Failed ? saved + ",宝贝图片下载失败" : saved);
    EXPECT_EQ(view.SecondShows("开始下载宝贝图片"), c.Key.find('&') != std::string::npos);
    std::vector<std::string> stored;
    if (fs::exists(bench.work / "output/1"))
        for (const auto& file : fs::directory_iterator(bench.work / "output/1"))
            stored.push_back(file.path().filename().string());
    EXPECT_EQ(stored, c.StoredFile.empty() ? std::vector<std::string>()
                                           : std::vector<std::string>{c.StoredFile});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HistoryPictureTest,
    ::testing::Values(
        PictureCase{"OneDigitServer", "30002&1/T1one",
                    "img01.taobaocdn.com/bao/uploaded/i1/T1one.jpg", "\"T1one:0:0:;\"", "T1one.tbi",
                    false},
        PictureCase{"TwoDigitServer", "30002&12/T1two",
                    "img12.taobaocdn.com/bao/uploaded/i12/T1two.jpg", "\"T1two:0:0:;\"",
                    "T1two.tbi", false},
        PictureCase{"PathWithFolders", "30002&3/sub/T1deep",
                    "img03.taobaocdn.com/bao/uploaded/i3/sub/T1deep.jpg", "\"subT1deep:0:0:;\"",
                    "subT1deep.tbi", false},
        PictureCase{"NoPicturePath", "30002", "", "\":0:0:;\"", "", false},
        // The demo marketplace has picture servers 1 to 99.
        PictureCase{"PictureNoServerHas", "30002&100/T1gone", "", "\":0:0:;\"", "", true},
        PictureCase{"ServerThatIsNoNumber", "30002&evil.example/T1x", "", "\":0:0:;\"", "", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A picture that came but cannot be written here stops the run at the item: no row, no log
// entry, nothing of it left, and the status names the folder; with room again the redo writes it.
TEST_F(HistoryBatchFlowTest, PictureThatCannotBeWrittenStopsTheRunWithoutARow)
{
    constexpr std::size_t Room = 32 << 10;
    ServeItem("30003");
    market.Serve("img01.taobaocdn.com/bao/uploaded/i1/T1big.jpg", std::string(2 * Room, 'p'));
    AddEntry("旧款大图", "30003&1/T1big");
    {
        FullDisk disk(Room);
        RunSingle(0);
        ASSERT_TRUE(WaitForOutcomes(1));
    }
    EXPECT_EQ(outcomes.back(), Outcome::NotStored);
    EXPECT_EQ(view.LastSecond(), "下载失败,无法写入output/1");
    EXPECT_TRUE(bench.Rows().empty());
    EXPECT_EQ(ArchiveLog(), "");
    EXPECT_TRUE(fs::is_empty(bench.work / "output/1"));

    flow->OnRedoItem();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(ArchiveLog(), ArchiveAddress("30003") + ";");
}

// Entries: a downloaded "碎花连衣裙", the same title not downloaded, "真丝连衣裙", and "男士衬衫"
// twice. The keyword and the check box decide which of the four open entries are taken.
struct FilterCase
{
    const char* Name;
    std::string Keyword;
    bool OnlyNew;
    std::vector<std::string> Downloaded; // titles of the rows, in order
    std::vector<int> StatesAfterClose;   // of the five entries
};

class HistoryFilterTest : public HistoryBatchFlowTest,
                          public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(HistoryFilterTest, BatchTakesTheEntriesThatPassKeywordAndCheckBox)
{
    const FilterCase& c = GetParam();
    AddEntry("碎花连衣裙", "30010", EntryState::Downloaded);
    AddEntry("碎花连衣裙", "30011");
    AddEntry("真丝连衣裙", "30012");
    AddEntry("男士衬衫", "30013");
    AddEntry("男士衬衫", "30014");
    for (const char* id : {"30011", "30012", "30013", "30014"})
        ServeItem(id);
    view.KeywordText = c.Keyword;
    view.OnlyNew = c.OnlyNew;

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(Titles(), c.Downloaded);
    EXPECT_EQ(view.Messages, std::vector<std::string>{"下载完成!"});
    EXPECT_TRUE(bench.batch.InRun() == false);
    flow->OnDestroy();
    EXPECT_EQ(marks, 1);
    std::vector<int> states;
    for (std::size_t i = 0; i < bench.batch.Size(); ++i)
        states.push_back(static_cast<int>(bench.batch.At(i).State));
    EXPECT_EQ(states, c.StatesAfterClose);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, HistoryFilterTest,
    ::testing::Values(
        // A title downloaded earlier in the same run counts as well.
        FilterCase{"OnlyNew", "", true, {"真丝连衣裙", "男士衬衫"}, {2, 0, 2, 2, 0}},
        FilterCase{"All",
                   "",
                   false,
                   {"碎花连衣裙", "真丝连衣裙", "男士衬衫", "男士衬衫"},
                   {2, 2, 2, 2, 2}},
        FilterCase{"KeywordOnlyNew", "连衣裙", true, {"真丝连衣裙"}, {2, 0, 2, 0, 0}},
        FilterCase{"KeywordAll", "连衣裙", false, {"碎花连衣裙", "真丝连衣裙"}, {2, 2, 2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HistoryBatchFlowTest, RowAfterThe199thGoesIntoTheNextPackage)
{
    std::string log;
    for (int i = 0; i < 199; ++i)
        log += ArchiveAddress(std::to_string(i)) + ";";
    ItemPages::WriteFile(bench.work / "history.txt", log);
    ServeItem("30021");
    ServeItem("30022");
    AddEntry("第二百个", "30021");
    AddEntry("第二百零一个", "30022");

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(Titles(1), std::vector<std::string>{"第二百个"});
    EXPECT_EQ(Titles(2), std::vector<std::string>{"第二百零一个"});
    EXPECT_TRUE(view.SecondShows("下载成功并保存到output/1.csv数据包"));
    EXPECT_EQ(view.LastSecond(), "下载成功并保存到output/2.csv数据包");
}

// A page without a location or a category gets none of the item before.
TEST_F(HistoryBatchFlowTest, FieldsOfTheItemBeforeDoNotCarryOver)
{
    ServeItem("30031");
    ServeItem("30032", ArchivePage{"", "12", ""});
    AddEntry("有产地", "30031");
    AddEntry("无产地", "30032");

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Field(rows[1], Column::Category), "");
    EXPECT_EQ(Field(rows[1], Column::Province), "\"\"");
    EXPECT_EQ(Field(rows[1], Column::City), "\"\"");
    EXPECT_EQ(Field(rows[1], Column::Price), "12.000000");
}

TEST_F(HistoryBatchFlowTest, PageThatCannotBeReadLeavesTheRunStandingUntilRedo)
{
    AddEntry("暂时打不开", "30041");
    AddEntry("第二个", "30042");
    ServeItem("30042");

    RunBatch();
    ASSERT_TRUE(WaitForOutcomes(1));
    Settle();

    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::NotOpened});
    EXPECT_EQ(view.LastSecond(), NotOpened);
    EXPECT_TRUE(view.DownloadEnabled);
    EXPECT_TRUE(bench.Rows().empty());
    EXPECT_EQ(bench.batch.At(0).State, EntryState::NotDownloaded);

    ServeItem("30041");
    flow->OnRedoItem();
    EXPECT_TRUE(view.SecondShows(ArchiveAddress("30041")));
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"暂时打不开", "第二个"}));
}

TEST_F(HistoryBatchFlowTest, SkipGoesOnWithTheNextUntouchedEntry)
{
    AddEntry("打不开", "30051");
    AddEntry("第二个", "30052");
    ServeItem("30052");

    RunBatch();
    ASSERT_TRUE(WaitForOutcomes(1));
    flow->OnSkipItem();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(Titles(), std::vector<std::string>{"第二个"});
    EXPECT_EQ(bench.batch.At(0).State, EntryState::PassedOver);
    flow->OnDestroy();
    EXPECT_EQ(bench.batch.At(0).State, EntryState::NotDownloaded);
}

// What an abandoned item's worker still brings is dropped: a redo gives one row, a skip none.
TEST_F(HistoryBatchFlowTest, WorkOfAnAbandonedItemIsDropped)
{
    ServeItem("30061");
    AddEntry("只要一行", "30061");

    RunSingle(0);
    flow->OnRedoItem();
    ASSERT_TRUE(WaitForRunEnd());
    Settle();
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(ArchiveLog(), ArchiveAddress("30061") + ";");

    RunSingle(0);
    flow->OnSkipItem();
    EXPECT_EQ(view.Messages, std::vector<std::string>{"下载完成!"});
    Settle();
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(ArchiveLog(), ArchiveAddress("30061") + ";");
}

// The item download and the history batch fill one item record: neither starts while the other
// runs, and either starts once the other has ended.
TEST_F(HistoryBatchFlowTest, EachDownloadIsRefusedWhileTheOtherRuns)
{
    FakeBrowserControl itemBrowser;
    FakeBrowserControl descBrowser;
    FakeBrowserControl nextItemBrowser;
    FakeBrowserControl nextDescBrowser;
    RecordingView itemView;
    ItemDownloadFlow itemFlow(bench.Context(), bench.Layout(),
                              {itemBrowser, descBrowser, nextItemBrowser, nextDescBrowser},
                              itemView);
    ServeItem("30071");
    AddEntry("历史宝贝", "30071");

    RunSingle(0);
    itemFlow.SetRunTarget(-1, RunScope::SingleItem, "http://detail.tmall.com/item.htm?id=7");
    itemFlow.OnDownload();
    EXPECT_EQ(itemView.Messages, std::vector<std::string>{Busy});
    EXPECT_TRUE(itemView.Second.empty());
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(bench.Rows().size(), 1u);

    // A mall page that never completes keeps the item download running.
    itemFlow.OnDownload();
    EXPECT_EQ(itemView.Messages.size(), 1u);
    EXPECT_FALSE(itemView.DownloadEnabled);
    RunSingle(0);
    EXPECT_EQ(view.Messages, std::vector<std::string>{Busy});
    flow->OnRedoItem();
    EXPECT_EQ(view.Messages.size(), 2u);
    Settle();
    EXPECT_EQ(bench.Rows().size(), 1u);

    itemFlow.OnDestroy();
    RunSingle(0);
    ASSERT_TRUE(WaitForRunEnd(2));
    EXPECT_EQ(view.Messages.size(), 2u);
}

} // namespace
