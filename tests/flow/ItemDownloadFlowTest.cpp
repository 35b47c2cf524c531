// The road of live items into the data package, driven as the dialog drives it: marketplace pages
// by the page worker against the demo marketplace, mall pages and descriptions in fake browsers.

#include "ClosedPort.h"
#include "FakeBrowserControl.h"
#include "FlowTestBench.h"
#include "FullDisk.h"
#include "TempFolder.h"

#include "flow/AttemptText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using namespace FlowTestBench;
using Outcome = ItemDownloadFlow::ItemOutcome;
namespace fs = std::filesystem;

const std::string MarketHost = "item.taobao.com/item.htm?id=";

std::string ItemUrl(int id)
{
    return "http://" + MarketHost + std::to_string(id);
}

QString MallUrl(int id)
{
    return "http://detail.tmall.com/item.htm?id=" + QString::number(id);
}

std::string DescUrl(int id)
{
    return "http://dsc.taobaocdn.com/i1/" + std::to_string(id) + "/desc.htm";
}

std::string MainPictureUrl(int id)
{
    return "http://img01.taobaocdn.com/bao/uploaded/i1/T1item" + std::to_string(id) + ".jpg";
}

class ItemDownloadFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        flow = std::make_unique<ItemDownloadFlow>(
            bench.Context(), bench.Layout(),
            ItemDownloadFlow::Browsers{itemBrowser, descBrowser, nextItemBrowser, nextDescBrowser},
            view);
        QObject::connect(flow.get(), &ItemDownloadFlow::ItemEnded,
                         [this](Outcome outcome) { outcomes.push_back(outcome); });
        QObject::connect(flow.get(), &ItemDownloadFlow::RunEnded, [this] { ++runsEnded; });
        QObject::connect(flow.get(), &ItemDownloadFlow::MarkDownloaded, [this] { ++marks; });
        flow->OnInitDialog();
    }

    // A marketplace item page with its main picture, and its description in the description
    // browser with the given pictures.
    ItemPages::Item ServeMarketItem(int id, const std::string& title,
                                    const std::vector<std::string>& pictures = {})
    {
        ItemPages::Item item;
        item.Title = title;
        item.Picture = MainPictureUrl(id);
        item.Description = "//dsc.taobaocdn.com/i1/" + std::to_string(id) + "/desc.htm";
        market.Serve(MarketHost + std::to_string(id), ItemPages::MarketItemPage(item));
        market.Serve(item.Picture.substr(7), "main picture " + std::to_string(id));
        ServeDescription(id, pictures);
        return item;
    }

    void ServeDescription(int id, const std::vector<std::string>& pictures)
    {
        DocumentSnapshot description;
        description.BodyHtml = ItemPages::DescriptionDocument(ItemPages::PicturesMarkup(pictures));
        // Either description browser may be the one that loads it.
        for (FakeBrowserControl* browser : {&descBrowser, &nextDescBrowser})
            browser->Serve(QString::fromStdString(DescUrl(id)), description);
    }

    // A mall item page in either item browser, with its main picture, and its description with
    // the given pictures.
    void ServeMallItem(int id, const std::string& title,
                       const std::vector<std::string>& pictures = {})
    {
        ItemPages::Item item;
        item.Title = title;
        item.Picture = MainPictureUrl(id);
        item.Description = "//dsc.taobaocdn.com/i1/" + std::to_string(id) + "/desc.htm";
        market.Serve(item.Picture.substr(7), "mall picture " + std::to_string(id));
        ServeDescription(id, pictures);
        DocumentSnapshot page;
        page.BodyHtml = ItemPages::MallItemBody(item);
        for (FakeBrowserControl* browser : {&itemBrowser, &nextItemBrowser})
            browser->Serve(MallUrl(id), page);
    }

    void AddEntry(const std::string& title, const std::string& address,
                  EntryState state = EntryState::NotDownloaded)
    {
        bench.batch.Append({ItemPages::Gbk(title), address, state});
    }

    void RunSingle(const std::string& address)
    {
        flow->SetRunTarget(-1, RunScope::SingleItem, address);
        flow->OnDownload();
    }

    void RunBatch()
    {
        flow->SetRunTarget(0, RunScope::Batch, "");
        flow->OnDownload();
    }

    bool WaitForRunEnd(int runs = 1)
    {
        return QTest::qWaitFor([&] { return runsEnded >= runs; }, 60000);
    }

    bool WaitForOutcomes(std::size_t count)
    {
        return QTest::qWaitFor([&] { return outcomes.size() >= count; }, 120000);
    }

    // Lets every worker still running report, so that late work shows if it were taken.
    void SettleWorkers()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return bench.transfers.Running() == 0; }, 120000));
        QTest::qWait(20);
    }

    std::string Title(int row) const { return Field(bench.Rows().at(row), Column::Title); }

    // Whether the second status line showed a text that begins with prefix.
    bool SecondShowedStart(const std::string& prefix) const
    {
        return std::any_of(view.Second.begin(), view.Second.end(),
                           [&](const std::string& text) { return text.rfind(prefix, 0) == 0; });
    }

    DemoMarketServer market;
    Workbench bench{market};
    FakeBrowserControl itemBrowser;
    FakeBrowserControl descBrowser;
    FakeBrowserControl nextItemBrowser;
    FakeBrowserControl nextDescBrowser;
    RecordingView view;
    std::unique_ptr<ItemDownloadFlow> flow;
    std::vector<Outcome> outcomes;
    int runsEnded{0};
    int marks{0};
};

TEST_F(ItemDownloadFlowTest, OpensWithItsStatusTextAndQuietBrowsers)
{
    EXPECT_EQ(view.First, std::vector<std::string>{"点下载按扭直接开始下载!"});
    EXPECT_EQ(view.LastSecond(), "");
    EXPECT_TRUE(itemBrowser.Silent());
    EXPECT_TRUE(descBrowser.Silent());
    flow->OnOpenFolder();
    EXPECT_EQ(view.OpenedFolder, (bench.work / "output").string());
}

TEST_F(ItemDownloadFlowTest, MarketplaceItemBecomesARowWithItsPicturesAndLogEntry)
{
    const std::string d1 = "http://img02.taobaocdn.com/imgextra/i2/d1.jpg";
    const std::string d2 = "http://img02.taobaocdn.com/imgextra/i2/d2.png";
    const std::string thumb = "http://img02.taobaocdn.com/imgextra/i2/d3.jpg_60x60.jpg";
    // A thumbnail's first extension is followed by "_"; one address three times.
    ServeMarketItem(1, "演示连衣裙", {thumb, d1, d2, d1, d1});
    for (const std::string& picture : {d1, d2, thumb})
        market.Serve(picture.substr(7), "picture " + picture);
    // The title the browser view handed over gives way to the page's own.
    bench.record.TitleOverride = ItemPages::Gbk("窗口标题");

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Field(rows[0], Column::Title), "演示连衣裙");
    EXPECT_EQ(Field(rows[0], Column::Category), "50010850");
    EXPECT_EQ(Field(rows[0], Column::Price), "128.00");
    EXPECT_EQ(Field(rows[0], Column::Picture), "\"T1item1:0:0:;\"");
    const std::string description = Field(rows[0], Column::Description);
    const std::string local = "file:///" + bench.PictureFolder().string().substr(1) + "/";
    EXPECT_EQ(description.find("http://img02"), std::string::npos) << description;
    for (const char* name : {"d1.jpg", "d2.png", "d3.jpg_60x60.jpg"})
        EXPECT_NE(description.find(local + name), std::string::npos) << name;
    EXPECT_EQ(FileBytes(bench.PictureFolder() / "d1.jpg"), "picture " + d1);
    EXPECT_EQ(FileBytes(bench.PictureFolder() / "d3.jpg_60x60.jpg"), "picture " + thumb);
    EXPECT_EQ(FileBytes(bench.work / "output/1/T1item1.tbi"), "main picture 1");
    EXPECT_EQ(bench.History(), ItemUrl(1) + ";");

    // The page came from the worker; only the description was loaded in a browser.
    EXPECT_TRUE(itemBrowser.Navigations().empty());
    EXPECT_EQ(descBrowser.Navigations(), std::vector<QString>{QString::fromStdString(DescUrl(1))});
    EXPECT_FALSE(view.SkipEnabled);
    const std::vector<std::string> first{"点下载按扭直接开始下载!", "请稍候...!", "开始下载",
                                         "正在下载演示连衣裙"};
    EXPECT_EQ(view.First, first);
    const std::vector<std::string> second{"",
                                          "保存文件名:1.csv",
                                          "打开宝贝成功",
                                          "获取宝贝属性成功",
                                          "获取宝贝描述成功",
                                          "下载描述图片d3.jpg_60x60.jpg成功",
                                          "下载描述图片d1.jpg成功",
                                          "下载描述图片d2.png成功",
                                          "下载宝贝图片成功",
                                          "下载成功并保存到output/1.csv数据包"};
    EXPECT_EQ(view.Second, second);
}

TEST_F(ItemDownloadFlowTest, MallItemWaitsInTheItemBrowserUntilItsPlaceholderIsThere)
{
    const QString address = "http://detail.tmall.com/item.htm?id=7";
    ItemPages::Item item;
    item.Title = "天猫演示外套";
    item.Price = "299.00";
    item.Picture = MainPictureUrl(7);
    item.Description = "//dsc.taobaocdn.com/i1/7/desc.htm";
    market.Serve(item.Picture.substr(7), "mall picture");
    ServeDescription(7, {});
    DocumentSnapshot early;
    early.BodyHtml = ItemPages::Gbk("<div>页面加载中</div>");
    itemBrowser.Serve(address, early);

    RunSingle(address.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !itemBrowser.Navigations().empty(); }));
    QTest::qWait(50);
    EXPECT_FALSE(view.SecondShows("打开宝贝成功"));

    DocumentSnapshot ready;
    ready.BodyHtml = ItemPages::MallItemBody(item);
    itemBrowser.Serve(address, ready);
    itemBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());

    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Field(rows[0], Column::Title), "天猫演示外套");
    EXPECT_EQ(Field(rows[0], Column::Price), "299.00");
    EXPECT_EQ(Field(rows[0], Column::Category), "50010850");
    EXPECT_EQ(FileBytes(bench.work / "output/1/T1item7.tbi"), "mall picture");
    EXPECT_EQ(itemBrowser.Navigations(), std::vector<QString>{address});
}

TEST_F(ItemDownloadFlowTest, ClearedDescriptionPictureBoxKeepsTheRemotePictures)
{
    const std::string d1 = "http://img02.taobaocdn.com/imgextra/i2/d1.jpg";
    ServeMarketItem(1, "演示连衣裙", {d1});
    market.Serve(d1.substr(7), "picture");
    view.DescPictures = false;

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForRunEnd());

    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_NE(Field(bench.Rows()[0], Column::Description).find(d1), std::string::npos);
    EXPECT_TRUE(fs::is_directory(bench.PictureFolder()));
    EXPECT_TRUE(fs::is_empty(bench.PictureFolder()));
    EXPECT_TRUE(fs::exists(bench.work / "output/1/T1item1.tbi"));
}

TEST_F(ItemDownloadFlowTest, BatchWithKeywordPassesOverOtherTitlesUntilTheDialogCloses)
{
    ServeMarketItem(1, "红色连衣裙");
    ServeMarketItem(2, "蓝色衬衫");
    ServeMarketItem(3, "红色外套");
    AddEntry("红色连衣裙", ItemUrl(1));
    AddEntry("蓝色衬衫", ItemUrl(2));
    // A list page's address has no scheme; it is fetched with one and logged as it stands.
    AddEntry("红色外套", "//" + MarketHost + "3");
    view.KeywordText = "红色";

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(view.Reports, std::vector<std::string>{"下载完成!"});
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_EQ(bench.batch.At(0).State, EntryState::Downloaded);
    EXPECT_EQ(bench.batch.At(1).State, EntryState::PassedOver);
    EXPECT_EQ(bench.batch.At(2).State, EntryState::Downloaded);
    EXPECT_EQ(view.Progress, "本批已下载2个,跳过1个,还剩0个");
    ASSERT_EQ(bench.Rows().size(), 2u);
    EXPECT_EQ(Title(0), "红色连衣裙");
    EXPECT_EQ(Title(1), "红色外套");
    EXPECT_EQ(bench.History(), ItemUrl(1) + ";//" + MarketHost + "3;");

    flow->OnDestroy();
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(bench.batch.At(1).State, EntryState::NotDownloaded);
    EXPECT_EQ(bench.batch.At(0).State, EntryState::Downloaded);
}

TEST_F(ItemDownloadFlowTest, SingleEntryOfTheListDisablesSkipUntilABatchStarts)
{
    for (int id = 1; id <= 4; ++id)
        AddEntry("宝贝" + std::to_string(id), ItemUrl(id));
    ServeMarketItem(4, "第四个宝贝的页面标题");

    flow->SetRunTarget(3, RunScope::SingleItem, "");
    flow->OnDownload();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(view.SkipEnabled);
    EXPECT_EQ(bench.batch.At(3).State, EntryState::Downloaded);
    // The entry's title is the row's title.
    EXPECT_EQ(Title(0), "宝贝4");
    EXPECT_EQ(view.First.back(), "正在下载宝贝4");

    for (int entry : {0, 1, 2})
        bench.batch.At(entry).State = EntryState::Downloaded;
    RunBatch();
    EXPECT_TRUE(view.SkipEnabled);
}

TEST_F(ItemDownloadFlowTest, BatchOfDownloadedEntriesEndsAtOnce)
{
    AddEntry("宝贝1", ItemUrl(1), EntryState::Downloaded);
    AddEntry("宝贝2", ItemUrl(2), EntryState::Downloaded);

    RunBatch();

    EXPECT_EQ(runsEnded, 1);
    EXPECT_EQ(view.Reports, std::vector<std::string>{"下载完成!"});
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_TRUE(bench.Rows().empty());
    // Entries an earlier run downloaded are passed over by this one; it downloaded none.
    EXPECT_EQ(view.Progress, "本批已下载0个,跳过2个,还剩0个");
}

// The fetch of the first entry is slow; skipping it starts the next entry, and the first
// fetch's late completion is dropped rather than written as a row.
TEST_F(ItemDownloadFlowTest, SkipDropsTheLateFetchOfTheSkippedItem)
{
    ServeMarketItem(1, "慢宝贝");
    ServeMarketItem(2, "快宝贝");
    AddEntry("慢宝贝", ItemUrl(1) + "&demo-fault=delay&demo-ms=400");
    AddEntry("快宝贝", ItemUrl(2));

    RunBatch();
    flow->OnSkipItem();
    ASSERT_TRUE(WaitForRunEnd());
    SettleWorkers();

    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(Title(0), "快宝贝");
    EXPECT_EQ(bench.History(), ItemUrl(2) + ";");
    EXPECT_EQ(bench.batch.At(0).State, EntryState::PassedOver);
    EXPECT_EQ(runsEnded, 1);
}

TEST_F(ItemDownloadFlowTest, RedoStartsTheItemAfreshAndDropsTheFirstFetch)
{
    ServeMarketItem(1, "慢宝贝");
    const std::string address = ItemUrl(1) + "&demo-fault=delay&demo-ms=300";

    RunSingle(address);
    QTest::qWait(50);
    flow->OnRedoItem();
    ASSERT_TRUE(WaitForRunEnd());
    SettleWorkers();

    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(bench.History(), address + ";");
    EXPECT_EQ(runsEnded, 1);
}

// A mall page that never completes is skipped; its page completing afterwards, and its
// watchdog's time passing, change nothing for the next item.
TEST_F(ItemDownloadFlowTest, LateEventsOfASkippedMallPageAreDropped)
{
    bench.timing.Watchdog = std::chrono::milliseconds(30);
    const QString mall = "http://detail.tmall.com/item.htm?id=8";
    ItemPages::Item item;
    item.Title = "被跳过的天猫宝贝";
    DocumentSnapshot page;
    page.BodyHtml = ItemPages::MallItemBody(item);
    itemBrowser.Serve(mall, page);
    itemBrowser.SetAutoComplete(false);
    ServeMarketItem(2, "下一个宝贝");
    AddEntry("被跳过的天猫宝贝", mall.toStdString());
    AddEntry("下一个宝贝", ItemUrl(2));

    RunBatch();
    flow->OnSkipItem();
    itemBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());
    QTest::qWait(100);

    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(Title(0), "下一个宝贝");
    // No reload of the skipped page by its watchdog.
    EXPECT_EQ(itemBrowser.Navigations(), std::vector<QString>{mall});
    EXPECT_EQ(itemBrowser.Discards(), 1);
}

TEST_F(ItemDownloadFlowTest, ItemWithoutDescriptionAddressGetsAnEmptyDescription)
{
    ServeMarketItem(1, "有描述的宝贝", {"http://img02.taobaocdn.com/imgextra/i2/d1.jpg"});
    ItemPages::Item bare;
    bare.Title = "没有描述的宝贝";
    bare.Picture = MainPictureUrl(2);
    market.Serve(MarketHost + "2", ItemPages::MarketItemPage(bare));
    market.Serve(bare.Picture.substr(7), "picture 2");
    AddEntry("有描述的宝贝", ItemUrl(1));
    AddEntry("没有描述的宝贝", ItemUrl(2));

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    ASSERT_EQ(bench.Rows().size(), 2u);
    EXPECT_EQ(Field(bench.Rows()[1], Column::Description), "\"\"");
    EXPECT_EQ(descBrowser.Navigations(), std::vector<QString>{QString::fromStdString(DescUrl(1))});
}

TEST_F(ItemDownloadFlowTest, CategoryKeptOutOfThePackageStopsTheBatchUntilSkipped)
{
    ItemPages::Item excluded;
    excluded.Title = "不能发布的宝贝";
    excluded.CategoryId = "111404";
    excluded.Picture = MainPictureUrl(1);
    market.Serve(MarketHost + "1", ItemPages::MarketItemPage(excluded));
    ServeMarketItem(2, "普通宝贝");
    AddEntry("不能发布的宝贝", ItemUrl(1));
    AddEntry("普通宝贝", ItemUrl(2));

    RunBatch();
    ASSERT_TRUE(WaitForOutcomes(1));
    QTest::qWait(50);
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::CategoryExcluded});
    EXPECT_EQ(view.LastSecond(), "类目111404的宝贝不能下载,没有保存");
    EXPECT_TRUE(bench.Rows().empty());
    EXPECT_EQ(runsEnded, 0);

    flow->OnSkipItem();
    ASSERT_TRUE(WaitForRunEnd());
    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(Title(0), "普通宝贝");
    // The excluded item's category does not stay behind for the next item.
    EXPECT_EQ(Field(bench.Rows()[0], Column::Category), "50010850");
    EXPECT_EQ(bench.History(), ItemUrl(2) + ";");
    EXPECT_EQ(bench.batch.At(0).State, EntryState::PassedOver);
}

TEST_F(ItemDownloadFlowTest, RowsRollOverToTheNextPackageAfter200)
{
    std::string history;
    for (int entry = 0; entry < 199; ++entry)
        history += "http://upload.taobao.com/item" + std::to_string(entry) + ";";
    ItemPages::WriteFile(bench.work / "history.txt", history);
    ServeMarketItem(1, "第一百九十九个");
    ServeMarketItem(2, "第二百个");
    AddEntry("第一百九十九个", ItemUrl(1));
    AddEntry("第二百个", ItemUrl(2));

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_TRUE(view.SecondShows("下载成功并保存到output/1.csv数据包"));
    EXPECT_TRUE(view.SecondShows("下载成功并保存到output/2.csv数据包"));
    ASSERT_EQ(bench.Rows(1).size(), 1u);
    ASSERT_EQ(bench.Rows(2).size(), 1u);
    EXPECT_EQ(Field(bench.Rows(2)[0], Column::Title), "第二百个");
    EXPECT_TRUE(fs::exists(bench.work / "output/1/T1item1.tbi"));
    EXPECT_TRUE(fs::exists(bench.work / "output/2/T1item2.tbi"));
}

// However the network cuts the zoom page into reads, the link names the same picture.
class ZoomPageTest : public ItemDownloadFlowTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ZoomPageTest, ZoomLinkNamesTheMainPicture)
{
    ItemPages::Item item;
    item.Title = "放大图宝贝";
    item.Description = "//dsc.taobaocdn.com/i1/5/desc.htm";
    std::string page = ItemPages::MarketItemPage(item);
    page.insert(page.find("<ul class"),
                "<a id=\"zoomInLink\" href=\"//item.taobao.com/zoom.htm?id=5" +
                    std::string(GetParam()) + "\"><img alt=\"" + ItemPages::Gbk("放大图宝贝") +
                    "\" /></a>\n");
    market.Serve(MarketHost + "5", page);
    market.Serve("item.taobao.com/zoom.htm?id=5",
                 "<html><body><a id=\"denali:zoomInLink\" "
                 "href=\"/big.htm?pic=i3%2FT1zoom.jpg&title=x\">zoom</a></body></html>");
    market.Serve("img03.taobaocdn.com/bao/uploaded/i3/T1zoom.jpg", "zoomed picture");
    ServeDescription(5, {});

    RunSingle(ItemUrl(5));
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_TRUE(view.SecondShows("获取宝贝图片名称"));
    EXPECT_EQ(FileBytes(bench.work / "output/1/T1zoom.tbi"), "zoomed picture");
    EXPECT_EQ(Field(bench.Rows().at(0), Column::Picture), "\"T1zoom:0:0:;\"");
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ZoomPageTest,
    ::testing::Values("", "&demo-fault=drip&demo-ms=1", "&demo-fault=drip&demo-ms=20"),
    [](const auto& info) {
        return std::string(info.index == 0 ? "Whole" : info.index == 1 ? "FastDrips" : "SlowDrips");
    });

// A page without a picture of its own takes the description's first picture, which the
// description's picture step has stored already.
TEST_F(ItemDownloadFlowTest, MainPictureFromTheDescriptionIsItsStoredCopy)
{
    const std::string first = "http://img02.taobaocdn.com/imgextra/i2/first.jpg";
    ItemPages::Item item;
    item.Title = "描述主图宝贝";
    item.Description = "//dsc.taobaocdn.com/i1/1/desc.htm";
    market.Serve(MarketHost + "1", ItemPages::MarketItemPage(item));
    market.Serve(first.substr(7), "first picture");
    ServeDescription(1, {first});

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_TRUE(view.SecondShows("下载宝贝图片成功"));
    EXPECT_EQ(FileBytes(bench.work / "output/1/first.tbi"), "first picture");
    EXPECT_EQ(Field(bench.Rows().at(0), Column::Picture), "\"first:0:0:;\"");
}

// What the item cannot be opened by: the run waits at it with a status that says so.
struct GiveUpCase
{
    const char* Name;
    bool Mall;          // the page loads in the item browser
    bool PageCompletes; // the page (or the description) ever completes
    bool Batch;
    const char* Status;
};

class ItemGiveUpTest : public ItemDownloadFlowTest, public ::testing::WithParamInterface<GiveUpCase>
{
};

TEST_P(ItemGiveUpTest, StatusSaysTheItemCouldNotBeOpenedAndNoRowIsWritten)
{
    const GiveUpCase& c = GetParam();
    bench.timing.Watchdog = std::chrono::milliseconds(30);
    ItemPages::Item item;
    item.Title = "打不开的宝贝";
    item.Description = "//dsc.taobaocdn.com/i1/6/desc.htm";
    std::string address = ItemUrl(6) + "&demo-fault=404";
    FakeBrowserControl* stalled = nullptr;
    if (c.Mall) {
        address = "http://detail.tmall.com/item.htm?id=6";
        DocumentSnapshot page;
        page.BodyHtml = ItemPages::MallItemBody(item);
        itemBrowser.Serve(QString::fromStdString(address), page);
        if (!c.PageCompletes) {
            itemBrowser.SetAutoComplete(false);
            stalled = &itemBrowser;
        }
    }
    if (c.Mall && c.PageCompletes) {
        descBrowser.SetAutoComplete(false);
        stalled = &descBrowser;
    }
    if (c.Batch) {
        AddEntry("打不开的宝贝", address);
        ServeMarketItem(2, "下一个宝贝");
        AddEntry("下一个宝贝", ItemUrl(2));
        RunBatch();
    } else {
        RunSingle(address);
    }
    ASSERT_TRUE(WaitForOutcomes(1));
    QTest::qWait(100);

    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::NotOpened});
    EXPECT_EQ(view.LastSecond(), c.Status);
    EXPECT_FALSE(fs::exists(bench.Csv(1)) && !bench.Rows().empty());
    EXPECT_EQ(runsEnded, 0);
    if (stalled) {
        EXPECT_EQ(stalled->Navigations().size(), 2u) << "one reload by the watchdog";
    }
    if (c.Batch) {
        flow->OnSkipItem();
        ASSERT_TRUE(WaitForRunEnd());
        ASSERT_EQ(bench.Rows().size(), 1u);
        EXPECT_EQ(Title(0), "下一个宝贝");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ItemGiveUpTest,
    ::testing::Values(GiveUpCase{"MarketPageFetchGivesUp", false, false, false,
                                 "打开宝贝失败,请点重新下载此宝贝"},
                      GiveUpCase{"MallPageNeverCompletes", true, false, true,
                                 "打开宝贝失败,请点重新下载此宝贝或跳过此宝贝"},
                      GiveUpCase{"DescriptionNeverCompletes", true, true, false,
                                 "获取宝贝描述失败,请点重新下载此宝贝"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every fault of the demo marketplace on the item page fetched by the worker: pages that never
// arrive whole with their placeholder make the item "not opened"; slow ones are downloaded. An
// answer beyond the size of a page or picture is refused at once, and the status says why.
struct PageFault
{
    const char* Mode;
    bool Saved;
    const char* Refusal{""};
};

constexpr const char* TooLarge = "(内容太大)";

// A fault mode as part of a test's name, which takes letters and digits only.
std::string ModeTestName(std::string mode)
{
    mode.erase(std::remove(mode.begin(), mode.end(), '-'), mode.end());
    return mode;
}

class ItemPageFaultTest : public ItemDownloadFlowTest,
                          public ::testing::WithParamInterface<PageFault>
{
};

TEST_P(ItemPageFaultTest, EndsInARowOrATruthfulStatus)
{
    ServeMarketItem(1, "故障宝贝");
    const std::string address = ItemUrl(1) + "&demo-fault=" + GetParam().Mode + "&demo-ms=100";

    RunSingle(address);
    ASSERT_TRUE(WaitForOutcomes(1));

    if (GetParam().Saved) {
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Saved});
        EXPECT_EQ(bench.Rows().size(), 1u);
        EXPECT_EQ(Title(0), "故障宝贝");
    } else {
        EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::NotOpened});
        // A page that came whole without the item is said to be no item page.
        const std::string reason = std::string(GetParam().Mode) == "nomarker"
                                       ? "页面中没有找到宝贝信息(不是宝贝页面,或页面格式已改变)"
                                       : std::string("打开宝贝失败") + GetParam().Refusal;
        EXPECT_EQ(view.LastSecond(), reason + ",请点重新下载此宝贝");
        // The last attempt was shown with the reason of the one before; a refused answer was
        // asked for once.
        EXPECT_EQ(SecondShowedStart(std::string(GetParam().Mode) == "nomarker"
                                        ? "第3次尝试打开宝贝页面(上次失败: 页面中没有需要的内容)"
                                        : "第11次尝试打开宝贝页面(上次失败: "),
                  *GetParam().Refusal == '\0');
        EXPECT_FALSE(SecondShowedStart("第2次尝试打开宝贝页面(上次失败: 内容太大)"));
        EXPECT_TRUE(view.DownloadEnabled);
        EXPECT_TRUE(bench.Rows().empty());
        EXPECT_TRUE(bench.History().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(DemoMarketFaults, ItemPageFaultTest,
                         ::testing::Values(PageFault{"refuse", false}, PageFault{"delay", true},
                                           PageFault{"drip", true}, PageFault{"reset", false},
                                           PageFault{"stall", false}, PageFault{"404", false},
                                           PageFault{"500", false}, PageFault{"nomarker", false},
                                           PageFault{"huge", false, TooLarge},
                                           PageFault{"endless", false, TooLarge},
                                           PageFault{"gzip-bomb", false, TooLarge}),
                         [](const auto& info) { return ModeTestName(info.param.Mode); });

// A proxy that is down or a server that stalls shows every attempt at the item page with the reason
// of the one before.
struct AttemptCase
{
    const char* Name;
    bool ProxyDown;
    const char* Fault;
    const char* Reason;
};

class ItemPageAttemptTest : public ItemDownloadFlowTest,
                            public ::testing::WithParamInterface<AttemptCase>
{
};

TEST_P(ItemPageAttemptTest, EveryAttemptShowsWithTheReasonOfTheOneBefore)
{
    ServeMarketItem(1, "重试宝贝");
    if (GetParam().ProxyDown)
        bench.network.Proxy = ClosedPort::Address();
    RunSingle(ItemUrl(1) + GetParam().Fault);
    const std::string reason = std::string("(上次失败: ") + GetParam().Reason + ")";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.SecondShows("第3次尝试打开宝贝页面" + reason); }, 60000));
    EXPECT_TRUE(view.SecondShows("第2次尝试打开宝贝页面" + reason));
    EXPECT_FALSE(SecondShowedStart("第1次"));
}

INSTANTIATE_TEST_SUITE_P(
    Retries, ItemPageAttemptTest,
    ::testing::Values(AttemptCase{"ProxyDown", true, "", "代理服务器连接不上"},
                      AttemptCase{"StalledServer", false, "&demo-fault=stall", "接收数据超时"},
                      AttemptCase{"ClosedBeforeAnswer", false, "&demo-fault=refuse",
                                  "服务器没有应答就断开了连接"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Closing the window ends a transfer that would try on for minutes at once: nothing more of it is
// shown, and no outcome comes.
TEST_F(ItemDownloadFlowTest, ClosingTheWindowEndsAStalledTransferAtOnce)
{
    ServeMarketItem(1, "停住的宝贝");
    RunSingle(ItemUrl(1) + "&demo-fault=stall");
    ASSERT_TRUE(QTest::qWaitFor([&] { return SecondShowedStart("第2次尝试打开宝贝页面"); }, 60000));

    flow->OnDestroy();
    ASSERT_TRUE(QTest::qWaitFor([this] { return bench.transfers.Running() == 0; }, 5000));
    const std::size_t shown = view.Second.size();
    QTest::qWait(50);
    EXPECT_EQ(view.Second.size(), shown);
    EXPECT_TRUE(outcomes.empty());
}

// Every fault on the pictures: the row is written all the same; a picture that did not arrive
// is not pointed at locally (description) or named in the row (main picture), and the status
// line says which failed.
class PictureFaultTest : public ItemDownloadFlowTest,
                         public ::testing::WithParamInterface<PageFault>
{
};

TEST_P(PictureFaultTest, RowIsWrittenAndTheStatusNamesTheMissingPicture)
{
    const std::string fault = std::string("demo-fault=") + GetParam().Mode + "&demo-ms=100";
    // The picture's name is the end of the query, so that the fault travels with its address.
    const std::string description = "http://img02.taobaocdn.com/p?" + fault + "&f=/d1.jpg";
    const std::string main = "http://img01.taobaocdn.com/p?" + fault + "&f=/T1main.jpg";
    ItemPages::Item item;
    item.Title = "图片故障宝贝";
    item.Picture = main;
    item.Description = "//dsc.taobaocdn.com/i1/1/desc.htm";
    market.Serve(MarketHost + "1", ItemPages::MarketItemPage(item));
    market.Serve("img02.taobaocdn.com/p?f=/d1.jpg", "description picture");
    market.Serve("img01.taobaocdn.com/p?f=/T1main.jpg", "main picture");
    ServeDescription(1, {description});

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForRunEnd());

    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 1u);
    const std::string cell = Field(rows[0], Column::Description);
    if (GetParam().Saved) {
        EXPECT_TRUE(view.SecondShows("下载描述图片d1.jpg成功"));
        EXPECT_TRUE(view.SecondShows("下载宝贝图片成功"));
        EXPECT_EQ(Field(rows[0], Column::Picture), "\"T1main:0:0:;\"");
        EXPECT_EQ(cell.find("http://img02"), std::string::npos);
    } else {
        const std::string refusal = GetParam().Refusal;
        EXPECT_TRUE(view.SecondShows("下载描述图片d1.jpg失败" + refusal));
        EXPECT_TRUE(view.SecondShows("下载宝贝图片失败" + refusal));
        EXPECT_EQ(SecondShowedStart("第11次尝试下载描述图片d1.jpg(上次失败: "), refusal.empty());
        EXPECT_EQ(SecondShowedStart("第11次尝试下载宝贝图片(上次失败: "), refusal.empty());
        EXPECT_EQ(Field(rows[0], Column::Picture), "\":0:0:;\"");
        EXPECT_NE(cell.find("http://img02"), std::string::npos);
        EXPECT_FALSE(fs::exists(bench.PictureFolder() / "d1.jpg"));
    }
}

INSTANTIATE_TEST_SUITE_P(DemoMarketFaults, PictureFaultTest,
                         ::testing::Values(PageFault{"refuse", false}, PageFault{"delay", true},
                                           PageFault{"drip", true}, PageFault{"reset", false},
                                           PageFault{"stall", false}, PageFault{"404", false},
                                           PageFault{"500", false}, PageFault{"nomarker", true},
                                           // 50 MB, beyond the size of a picture
                                           PageFault{"huge", false, TooLarge},
                                           PageFault{"endless-picture", false, TooLarge},
                                           PageFault{"gzip-bomb", false, TooLarge}),
                         [](const auto& info) { return ModeTestName(info.param.Mode); });

} // namespace

namespace {

// Sale property groups of the item page: groups × values, each value id long as a stranger may
// make it.
std::string SaleGroups(int groups, int values)
{
    std::string html;
    for (int g = 0; g < groups; ++g) {
        html += "<dl class=\"tb-prop tm-sale-prop\">";
        for (int v = 0; v < values; ++v) {
            const std::string id = std::to_string(1000 + g) + ":" + std::to_string(v) +
                                   std::string(40, static_cast<char>('a' + g));
            html +=
                "<li data-value=\"" + id + "\"><a><span>v" + std::to_string(v) + "</span></a></li>";
        }
        html += "</dl>";
    }
    return html;
}

// One attribute repeated as list items until its typed values pass the size of a row.
std::string RepeatedBrandItems()
{
    const std::string item =
        "<li title=\"x\">" + ItemPages::Gbk("品牌:") + std::string(2000, 'B') + "</li>";
    std::string html;
    for (int i = 0; i < 600; ++i)
        html += item;
    return html;
}

// What a stranger's item page can hold, one row per fault: the row is written cleanly, or it is
// not written and the status says why.
struct HostilePage
{
    const char* Name;
    const char* Title;
    const char* Brand;
    std::string Inserted; // GBK markup put at the head of the attribute list
    Outcome Expected;
    const char* Status;     // the last status line
    int Column;             // a column of the row to look at (PackageRowBuilder::Column)
    const char* ColumnText; // what it must hold
};

class HostilePageTest : public ItemDownloadFlowTest,
                        public ::testing::WithParamInterface<HostilePage>
{
};

TEST_P(HostilePageTest, RowIsWholeOrNotWrittenWithAReason)
{
    const HostilePage& c = GetParam();
    ItemPages::Item item;
    item.Title = c.Title;
    item.Brand = c.Brand;
    item.Picture = MainPictureUrl(1);
    item.Description = "//dsc.taobaocdn.com/i1/1/desc.htm";
    std::string page = ItemPages::MarketItemPage(item);
    const std::string list = "<ul class=\"attributes-list\">";
    page.insert(page.find(list) + list.size(), c.Inserted);
    market.Serve(MarketHost + "1", page);
    market.Serve(item.Picture.substr(7), "main picture");
    ServeDescription(1, {});

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForOutcomes(1));

    EXPECT_EQ(outcomes, std::vector<Outcome>{c.Expected});
    EXPECT_EQ(view.LastSecond(), c.Status);
    const auto rows = bench.Rows();
    if (c.Expected != Outcome::Saved) {
        EXPECT_TRUE(rows.empty());
        EXPECT_TRUE(bench.History().empty());
        return;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), '\t'), 41);
    EXPECT_EQ(rows[0].find('\r'), std::string::npos);
    EXPECT_NE(Field(rows[0], c.Column).find(c.ColumnText), std::string::npos)
        << Field(rows[0], c.Column);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostilePageTest,
    ::testing::Values(
        HostilePage{"TitleWithLineBreaksAndTab", "演示\r\n连衣\t裙", "演示牌", "", Outcome::Saved,
                    "下载成功并保存到output/1.csv数据包", Column::Title, "演示连衣 裙"},
        HostilePage{"QuotedAttributeValue", "引号宝贝", "演示\"牌", "", Outcome::Saved,
                    "下载成功并保存到output/1.csv数据包", Column::InputPropertyValues, ",演示'牌"},
        HostilePage{"FourGroupsOfTwentyValues", "组合宝贝", "演示牌", SaleGroups(4, 20),
                    Outcome::RowFailed, "宝贝属性组合超过10000个,没有保存", Column::Title, ""},
        HostilePage{"WithinTheCombinationLimit", "组合宝贝", "演示牌", SaleGroups(2, 20),
                    Outcome::Saved, "下载成功并保存到output/1.csv数据包", Column::SkuCombinations,
                    "1000:19"},
        HostilePage{"AttributeRepeatedPastTheRowSize", "长宝贝", "演示牌", RepeatedBrandItems(),
                    Outcome::RowFailed, "宝贝资料超过1MB,没有保存", Column::Title, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Pictures of one name from different folders of the picture server, in two items of the same
// second: each item has a folder of its own, and no picture overwrites another.
TEST_F(ItemDownloadFlowTest, DescriptionPicturesOfOneNameAreAllKept)
{
    const std::string a = "http://img02.taobaocdn.com/imgextra/a/1.jpg";
    const std::string b = "http://img02.taobaocdn.com/imgextra/b/1.jpg";
    market.Serve(a.substr(7), "picture a");
    market.Serve(b.substr(7), "picture b");
    for (int id : {1, 2}) {
        ServeMarketItem(id, "同名图片宝贝" + std::to_string(id), {a, b});
        AddEntry("同名图片宝贝" + std::to_string(id), ItemUrl(id));
    }

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());

    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 2u);
    const fs::path first = bench.PictureFolder();
    const fs::path second = first.string() + "_2";
    for (const fs::path& folder : {first, second}) {
        EXPECT_EQ(FileBytes(folder / "1.jpg"), "picture a");
        EXPECT_EQ(FileBytes(folder / "1(2).jpg"), "picture b");
    }
    const std::string local = "file:///" + second.string().substr(1) + "/";
    EXPECT_NE(Field(rows[1], Column::Description).find(local + "1.jpg"), std::string::npos);
    EXPECT_NE(Field(rows[1], Column::Description).find(local + "1(2).jpg"), std::string::npos);
}

} // namespace

namespace {

// A page decides no file of this computer: a main picture that is not an address of a web
// server, nor a picture this item's description scan stored, is refused and named as failed.
struct HostilePicture
{
    const char* Name;
    const char* Address; // "file://" alone: a file of the test's own, outside the work folder
    const char* LocalFile;
};

class HostileMainPictureTest : public ItemDownloadFlowTest,
                               public ::testing::WithParamInterface<HostilePicture>
{
};

TEST_P(HostileMainPictureTest, IsNeitherCopiedNorFetched)
{
    ItemPages::Item item;
    item.Title = "本机文件宝贝";
    item.Picture = GetParam().Address;
    const TempFolder elsewhere;
    if (GetParam().LocalFile) {
        const fs::path local = elsewhere / GetParam().LocalFile;
        ItemPages::WriteFile(local, "\xFF\xD8\xFF\xE0 a picture of this computer");
        item.Picture += local.string();
    }
    market.Serve(MarketHost + "1", ItemPages::MarketItemPage(item));

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForRunEnd());

    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Field(rows[0], Column::Picture), "\":0:0:;\"");
    EXPECT_TRUE(view.SecondShows("下载宝贝图片失败"));
    EXPECT_NE(view.LastSecond().find("宝贝图片下载失败"), std::string::npos);
    for (const auto& entry : fs::recursive_directory_iterator(bench.work / "output"))
        EXPECT_FALSE(entry.is_regular_file() && entry.path().extension() == ".tbi") << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HostileMainPictureTest,
    ::testing::Values(HostilePicture{"localFile", "file://", "passwd"},
                      HostilePicture{"localPictureNotStored", "file://", "stolen.jpg"},
                      HostilePicture{"otherScheme", "ftp://img01.taobaocdn.com/T1.jpg", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

// "下载宝贝" in a browser window while a batch runs: the item under way keeps its address and
// title to its row and log entry, the batch goes on, and the request is the next target.
TEST_F(ItemDownloadFlowTest, TargetHandedOverDuringARunWaitsUntilTheRunStands)
{
    ServeMarketItem(1, "第一个");
    ServeMarketItem(2, "第二个");
    AddEntry("第一个", ItemUrl(1) + "&demo-fault=delay&demo-ms=300");
    AddEntry("第二个", ItemUrl(2));
    RunBatch();
    EXPECT_EQ(view.Target, "批量下载列表中的2个宝贝");

    QTest::qWait(50);
    bench.record.TitleOverride = ItemPages::Gbk("别的窗口");
    flow->SetRunTarget(-1, RunScope::SingleItem, ItemUrl(9));
    EXPECT_EQ(view.Target, "当前下载停下后再下载: 下载宝贝: " + ItemUrl(9));
    ASSERT_TRUE(WaitForRunEnd());

    ASSERT_EQ(bench.Rows().size(), 2u);
    EXPECT_EQ(Title(0), "第一个");
    EXPECT_EQ(Title(1), "第二个");
    EXPECT_EQ(bench.History(), ItemUrl(1) + "&demo-fault=delay&demo-ms=300;" + ItemUrl(2) + ";");
    EXPECT_EQ(view.Target, "下载宝贝: " + ItemUrl(9));
}

// "下载" is unavailable while the run goes on; a second row of an item in the log is asked for.
TEST_F(ItemDownloadFlowTest, SecondRowOfAnItemIsAskedForAndADownloadRunsOnce)
{
    ServeMarketItem(1, "单个宝贝");
    RunSingle(ItemUrl(1));
    EXPECT_FALSE(view.DownloadEnabled);
    flow->OnDownload();
    flow->OnDownload();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_TRUE(view.DownloadEnabled);
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_TRUE(view.Questions.empty());

    view.ConfirmAnswer = false;
    flow->OnDownload();
    EXPECT_EQ(view.Questions, std::vector<std::string>{"此宝贝已经下载过,确定要再下载一次吗?"});
    QTest::qWait(50);
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(runsEnded, 1);

    view.ConfirmAnswer = true;
    flow->OnDownload();
    ASSERT_TRUE(WaitForRunEnd(2));
    EXPECT_EQ(bench.Rows().size(), 2u);
}

// An item kept out of the package leaves none of its pictures behind.
TEST_F(ItemDownloadFlowTest, ItemNotWrittenLeavesNoPictures)
{
    const std::string picture = "http://img02.taobaocdn.com/imgextra/i2/d1.jpg";
    ItemPages::Item item;
    item.Title = "点卡";
    item.CategoryId = "111404";
    item.Picture = MainPictureUrl(1);
    item.Description = "//dsc.taobaocdn.com/i1/1/desc.htm";
    market.Serve(MarketHost + "1", ItemPages::MarketItemPage(item));
    market.Serve(item.Picture.substr(7), "main picture");
    market.Serve(picture.substr(7), "description picture");
    ServeDescription(1, {picture});

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::CategoryExcluded});
    EXPECT_TRUE(view.SecondShows("下载描述图片d1.jpg成功"));
    for (const auto& entry : fs::recursive_directory_iterator(bench.work.Path()))
        EXPECT_FALSE(entry.is_regular_file() &&
                     (entry.path().extension() == ".tbi" || entry.path().extension() == ".jpg"))
            << entry.path();
}

namespace {

using namespace std::chrono_literals;

// The second status lines that name a picture, in the order they were shown.
std::vector<std::string> PictureTexts(const std::vector<std::string>& second)
{
    std::vector<std::string> texts;
    std::copy_if(second.begin(), second.end(), std::back_inserter(texts),
                 [](const std::string& text) { return text.find("图片") != std::string::npos; });
    return texts;
}

// The files anywhere in the working folder whose name begins with prefix.
std::vector<fs::path> FilesNamed(const fs::path& folder, const std::string& prefix)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path());
    return files;
}

// An item's pictures come side by side and the first of them last, one cannot be had at all, and
// two share a name: the description, the files and the status lines are those of a download that
// takes one picture after another, and no address is asked for twice but the one that fails.
TEST_F(ItemDownloadFlowTest, PicturesFetchedSideBySideAreTakenInTheDescriptionsOrder)
{
    const std::string slow = "http://img02.taobaocdn.com/imgextra/a/1.jpg";
    const std::string missing = "http://pictures.example/c/3.jpg";
    const std::string sameName = "http://img02.taobaocdn.com/imgextra/b/1.jpg";
    const std::string png = "http://img02.taobaocdn.com/imgextra/d/2.png";
    market.Serve(slow.substr(7), "picture a");
    market.Serve(sameName.substr(7), "picture b");
    market.Serve(png.substr(7), "picture d");
    market.Delay(slow, 300ms);
    ServeMarketItem(1, "并行图片宝贝", {png, slow, missing, sameName, slow});

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForRunEnd());
    SettleWorkers();

    std::vector<std::string> expected = {"下载描述图片1.jpg成功"};
    for (int attempt = 2; attempt <= PageFetcher::Attempts; ++attempt)
        expected.push_back(RecordingView::Utf8(AttemptText::Retrying(
            attempt, ItemPages::Gbk("下载描述图片3.jpg"), TransferFailure::ErrorStatus)));
    expected.insert(expected.end(), {"下载描述图片3.jpg失败", "下载描述图片1.jpg成功",
                                     "下载描述图片2.png成功", "下载宝贝图片成功"});
    EXPECT_EQ(PictureTexts(view.Second), expected);

    const fs::path folder = bench.PictureFolder();
    EXPECT_EQ(FileBytes(folder / "1.jpg"), "picture a");
    EXPECT_EQ(FileBytes(folder / "1(2).jpg"), "picture b");
    EXPECT_EQ(FileBytes(folder / "2.png"), "picture d");
    EXPECT_TRUE(FilesNamed(bench.work.Path(), ".incoming").empty());
    const std::string description = Field(bench.Rows().at(0), Column::Description);
    const std::string local = "file:///" + folder.string().substr(1) + "/";
    EXPECT_NE(description.find(local + "1(2).jpg"), std::string::npos);
    EXPECT_NE(description.find(missing), std::string::npos);
    EXPECT_EQ(description.find(slow), std::string::npos);

    const std::map<std::string, int> requests = market.Requests();
    for (const std::string& once : {slow, sameName, png, MainPictureUrl(1), ItemUrl(1)})
        EXPECT_EQ(requests.at(once), 1) << once;
    EXPECT_EQ(requests.at(missing), PageFetcher::Attempts);
}

// Skipping an item while its pictures come cancels their transfers, and none of its files stays:
// neither the pictures fetched ahead nor those its steps took.
TEST_F(ItemDownloadFlowTest, SkippedItemLeavesNoTransferAndNoFileBehind)
{
    const std::string fast = "http://img02.taobaocdn.com/imgextra/f/1.jpg";
    const std::string slow = "http://img02.taobaocdn.com/imgextra/s/2.jpg";
    market.Serve(fast.substr(7), "skipped picture");
    market.Serve(slow.substr(7), "skipped picture");
    market.Delay(slow, 800ms);
    ServeMarketItem(1, "跳过的宝贝", {fast, slow});
    ServeMarketItem(2, "下一个宝贝");
    AddEntry("跳过的宝贝", ItemUrl(1));
    AddEntry("下一个宝贝", ItemUrl(2));

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.SecondShows("下载描述图片1.jpg成功"); }, 60000));
    flow->OnSkipItem();
    ASSERT_TRUE(WaitForRunEnd());
    SettleWorkers();

    ASSERT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(Title(0), "下一个宝贝");
    EXPECT_TRUE(FilesNamed(bench.work.Path(), ".incoming").empty());
    EXPECT_TRUE(FilesNamed(bench.work.Path(), "T1item1").empty());
    for (const auto& entry : fs::recursive_directory_iterator(bench.work.Path()))
        EXPECT_FALSE(entry.is_regular_file() && FileBytes(entry.path()) == "skipped picture")
            << entry.path();
}

// In a batch the next entry's page is fetched while the pictures of the one before come, and
// used when its turn comes: every page and picture is asked for once.
TEST_F(ItemDownloadFlowTest, BatchAsksForEveryPageAndPictureOnce)
{
    for (int id : {1, 2, 3}) {
        const std::string picture =
            "http://img02.taobaocdn.com/imgextra/" + std::to_string(id) + "/d.jpg";
        market.Serve(picture.substr(7), "picture");
        ServeMarketItem(id, "宝贝" + std::to_string(id), {picture});
        AddEntry("宝贝" + std::to_string(id), ItemUrl(id));
    }

    RunBatch();
    ASSERT_TRUE(WaitForRunEnd());
    SettleWorkers();

    EXPECT_EQ(bench.Rows().size(), 3u);
    const std::map<std::string, int> requests = market.Requests();
    EXPECT_EQ(requests.size(), 9u);
    for (const auto& [address, count] : requests)
        EXPECT_EQ(count, 1) << address;
}

// The pages of the two entries after the item are fetched while the item waits for its
// description, and the next entry's description loads in a browser of its own while the item's
// pictures come; each is taken when its turn comes: rows, pictures and texts are those of one
// description after another, and every description is loaded once.
TEST_F(ItemDownloadFlowTest, NextEntrysDescriptionLoadsAheadAndIsTakenInItsTurn)
{
    for (int id : {1, 2, 3}) {
        const std::string picture = "http://img02.taobaocdn.com/imgextra/" + std::to_string(id) +
                                    "/d" + std::to_string(id) + ".jpg";
        market.Serve(picture.substr(7), "picture " + std::to_string(id));
        ServeMarketItem(id, "宝贝" + std::to_string(id), {picture});
        AddEntry("宝贝" + std::to_string(id), ItemUrl(id));
    }
    // The first item waits for its description until the second one's has been read ahead.
    descBrowser.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextDescBrowser.Readings() > 0; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return market.Requests().count(ItemUrl(3)) > 0; }, 60000));
    QTest::qWait(20);
    descBrowser.SetAutoComplete(true);
    descBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(outcomes, std::vector<Outcome>(3, Outcome::Saved));
    EXPECT_EQ(descBrowser.Navigations(), std::vector<QString>{QString::fromStdString(DescUrl(1))});
    EXPECT_EQ(nextDescBrowser.Navigations(),
              (std::vector<QString>{QString::fromStdString(DescUrl(2)),
                                    QString::fromStdString(DescUrl(3))}));
    const auto rows = bench.Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        const std::string description = Field(rows[row], Column::Description);
        EXPECT_EQ(description.find("http://img02"), std::string::npos) << description;
        EXPECT_NE(description.find("/d" + std::to_string(row + 1) + ".jpg'"), std::string::npos)
            << description;
        EXPECT_EQ(Title(row), "宝贝" + std::to_string(row + 1));
    }
    std::vector<std::string> second{"", "保存文件名:1.csv"};
    for (int id : {1, 2, 3})
        for (const std::string& text :
             {std::string("打开宝贝成功"), std::string("获取宝贝属性成功"),
              std::string("获取宝贝描述成功"), "下载描述图片d" + std::to_string(id) + ".jpg成功",
              std::string("下载宝贝图片成功"), std::string("下载成功并保存到output/1.csv数据包")})
            second.push_back(text);
    EXPECT_EQ(view.Second, second);
}

// A description loading ahead when its turn comes is handed over once it has been read, and the
// next entry's description loads in the same page: no page is thrown away on the way.
TEST_F(ItemDownloadFlowTest, DescriptionClaimedWhileItLoadsAheadLeavesThePageToTheNextOne)
{
    for (int id : {1, 2, 3}) {
        ServeMarketItem(id, "宝贝" + std::to_string(id));
        AddEntry("宝贝" + std::to_string(id), ItemUrl(id));
    }
    nextDescBrowser.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::count(view.Second.begin(), view.Second.end(), "获取宝贝属性成功") == 2; },
        60000));
    nextDescBrowser.SetAutoComplete(true);
    nextDescBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(outcomes, std::vector<Outcome>(3, Outcome::Saved));
    EXPECT_EQ(nextDescBrowser.Navigations(),
              (std::vector<QString>{QString::fromStdString(DescUrl(2)),
                                    QString::fromStdString(DescUrl(3))}));
    EXPECT_EQ(nextDescBrowser.Discards(), 0);
}

// An entry that the keyword passes over after its description was loaded ahead leaves it to
// nobody: the entry after it loads its own, even from the same address, and fetches its page
// again, as the work ahead was for the entry passed over.
TEST_F(ItemDownloadFlowTest, DescriptionLoadedAheadForAnEntryPassedOverIsNotTaken)
{
    ServeMarketItem(1, "红色连衣裙");
    ServeMarketItem(2, "蓝色衬衫");
    ItemPages::Item third;
    third.Title = "红色外套";
    third.Picture = MainPictureUrl(3);
    third.Description = "//dsc.taobaocdn.com/i1/2/desc.htm";
    market.Serve(MarketHost + "3", ItemPages::MarketItemPage(third));
    market.Serve(third.Picture.substr(7), "main picture 3");
    AddEntry("红色连衣裙", ItemUrl(1));
    AddEntry("蓝色衬衫", ItemUrl(2));
    AddEntry("红色外套", ItemUrl(3));
    descBrowser.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextDescBrowser.Readings() > 0; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return market.Requests().count(ItemUrl(3)) > 0; }, 60000));
    view.KeywordText = "红色";
    descBrowser.SetAutoComplete(true);
    descBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(bench.batch.At(1).State, EntryState::PassedOver);
    ASSERT_EQ(bench.Rows().size(), 2u);
    EXPECT_EQ(Title(1), "红色外套");
    EXPECT_EQ(descBrowser.Navigations(),
              (std::vector<QString>{QString::fromStdString(DescUrl(1)),
                                    QString::fromStdString(DescUrl(2))}));
    EXPECT_EQ(market.Requests().at(ItemUrl(3)), 2);
}

std::vector<QString> DescUrls(std::initializer_list<int> ids)
{
    std::vector<QString> urls;
    for (int id : ids)
        urls.push_back(QString::fromStdString(DescUrl(id)));
    return urls;
}

// The mall page of the next entry loads in an item browser of its own while the item's
// description comes, and the description it names loads ahead from it; each is taken in its turn:
// rows and texts are those of one page after another, marketplace entries between mall entries
// included, and every page and description loads once.
TEST_F(ItemDownloadFlowTest, NextEntrysMallPageLoadsAheadAndIsTakenInItsTurn)
{
    ServeMallItem(11, "天猫宝贝11");
    ServeMallItem(12, "天猫宝贝12");
    ServeMarketItem(1, "宝贝1");
    ServeMallItem(13, "天猫宝贝13");
    const std::vector<std::string> titles{"天猫宝贝11", "天猫宝贝12", "宝贝1", "天猫宝贝13"};
    AddEntry(titles[0], MallUrl(11).toStdString());
    AddEntry(titles[1], MallUrl(12).toStdString());
    AddEntry(titles[2], ItemUrl(1));
    AddEntry(titles[3], MallUrl(13).toStdString());
    // The first item waits for its description until the second one's has been read ahead
    // from the mall page loaded ahead, and the third one's page has been fetched.
    descBrowser.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextDescBrowser.Readings() > 0; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return market.Requests().count(ItemUrl(1)) > 0; }, 60000));
    descBrowser.SetAutoComplete(true);
    descBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(outcomes, std::vector<Outcome>(4, Outcome::Saved));
    EXPECT_EQ(itemBrowser.Navigations(), std::vector<QString>{MallUrl(11)});
    EXPECT_EQ(nextItemBrowser.Navigations(), (std::vector<QString>{MallUrl(12), MallUrl(13)}));
    EXPECT_EQ(nextItemBrowser.Discards(), 0);
    // The last entry's page may have been read ahead or not when its turn came: its
    // description loads ahead or in its turn.
    std::vector<QString> descriptions = nextDescBrowser.Navigations();
    ASSERT_GE(descriptions.size(), 2u);
    EXPECT_EQ(std::vector<QString>(descriptions.begin(), descriptions.begin() + 2),
              DescUrls({12, 1}));
    EXPECT_EQ(descBrowser.Navigations().front(), DescUrls({11}).front());
    descriptions.insert(descriptions.end(), descBrowser.Navigations().begin(),
                        descBrowser.Navigations().end());
    std::sort(descriptions.begin(), descriptions.end());
    EXPECT_EQ(descriptions, DescUrls({1, 11, 12, 13}));
    ASSERT_EQ(bench.Rows().size(), 4u);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Title(row), titles[row]);
    for (int id : {11, 12, 13})
        EXPECT_EQ(FileBytes(bench.work / ("output/1/T1item" + std::to_string(id) + ".tbi")),
                  "mall picture " + std::to_string(id));
    std::vector<std::string> second{"", "保存文件名:1.csv"};
    for (int item = 0; item < 4; ++item)
        for (const char* text : {"打开宝贝成功", "获取宝贝属性成功", "获取宝贝描述成功",
                                 "下载宝贝图片成功", "下载成功并保存到output/1.csv数据包"})
            second.push_back(text);
    EXPECT_EQ(view.Second, second);
}

// A mall page still loading ahead when the seller skips or redoes the item goes with the item's
// work: the next entry's turn loads its page anew and writes its row once.
enum class SellerStep
{
    Skip,
    Redo,
};

class MallPageAheadDropTest : public ItemDownloadFlowTest,
                              public ::testing::WithParamInterface<SellerStep>
{
};

TEST_P(MallPageAheadDropTest, PageLoadingAheadIsDiscardedAndLoadedAgainInItsTurn)
{
    ServeMallItem(11, "天猫宝贝11");
    ServeMallItem(12, "天猫宝贝12");
    AddEntry("天猫宝贝11", MallUrl(11).toStdString());
    AddEntry("天猫宝贝12", MallUrl(12).toStdString());
    descBrowser.SetAutoComplete(false);
    nextItemBrowser.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nextItemBrowser.Navigations().empty(); }, 60000));
    descBrowser.SetAutoComplete(true);
    nextItemBrowser.SetAutoComplete(true);
    const bool skip = GetParam() == SellerStep::Skip;
    if (skip)
        flow->OnSkipItem();
    else
        flow->OnRedoItem();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(nextItemBrowser.Discards(), 1);
    EXPECT_EQ(outcomes, std::vector<Outcome>(skip ? 1 : 2, Outcome::Saved));
    ASSERT_EQ(bench.Rows().size(), skip ? 1u : 2u);
    EXPECT_EQ(Title(skip ? 0 : 1), "天猫宝贝12");
    if (skip) {
        EXPECT_EQ(itemBrowser.Navigations(), (std::vector<QString>{MallUrl(11), MallUrl(12)}));
        EXPECT_EQ(nextItemBrowser.Navigations(), std::vector<QString>{MallUrl(12)});
    } else {
        EXPECT_EQ(itemBrowser.Navigations(), (std::vector<QString>{MallUrl(11), MallUrl(11)}));
        EXPECT_EQ(nextItemBrowser.Navigations(), (std::vector<QString>{MallUrl(12), MallUrl(12)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, MallPageAheadDropTest,
                         ::testing::Values(SellerStep::Skip, SellerStep::Redo));

// An entry that the keyword passes over after its mall page and description were loaded ahead
// leaves both to nobody: the entry after it loads its own in its turn.
TEST_F(ItemDownloadFlowTest, MallPageLoadedAheadForAnEntryPassedOverIsNotTaken)
{
    ServeMallItem(11, "红色连衣裙");
    ServeMallItem(12, "蓝色衬衫");
    ServeMallItem(13, "红色外套");
    AddEntry("红色连衣裙", MallUrl(11).toStdString());
    AddEntry("蓝色衬衫", MallUrl(12).toStdString());
    AddEntry("红色外套", MallUrl(13).toStdString());
    descBrowser.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextDescBrowser.Readings() > 0; }, 60000));
    view.KeywordText = "红色";
    descBrowser.SetAutoComplete(true);
    descBrowser.Complete();
    ASSERT_TRUE(WaitForRunEnd());

    EXPECT_EQ(bench.batch.At(1).State, EntryState::PassedOver);
    ASSERT_EQ(bench.Rows().size(), 2u);
    EXPECT_EQ(Title(1), "红色外套");
    EXPECT_EQ(itemBrowser.Navigations(), (std::vector<QString>{MallUrl(11), MallUrl(13)}));
    EXPECT_EQ(nextItemBrowser.Navigations(), std::vector<QString>{MallUrl(12)});
    EXPECT_EQ(descBrowser.Navigations(), DescUrls({11, 13}));
}

// A description or a mall page that never completes is given up after its second try with the
// same texts, whether it loaded in the item's turn or ahead, and whether its turn came before its
// tries ran out or after; nothing of it shows before its turn.
enum class StalledPage
{
    Description,
    MallPage,
};

enum class StalledWhen
{
    InItsTurn,
    AheadTurnComesFirst,
    AheadGivenUpBeforeItsTurn,
};

class StalledPageTest : public ItemDownloadFlowTest,
                        public ::testing::WithParamInterface<std::tuple<StalledPage, StalledWhen>>
{
};

TEST_P(StalledPageTest, ShowsTheSecondTryAndTheFailureInTheItemsTurn)
{
    const auto [page, when] = GetParam();
    const bool mall = page == StalledPage::MallPage;
    bench.timing.Watchdog = std::chrono::milliseconds(30);
    // A slow picture of the first item lets the second one's tries run out before its turn.
    const std::string slowPicture = "http://img02.taobaocdn.com/imgextra/1/slow.jpg";
    market.Serve(slowPicture.substr(7), "slow picture");
    market.Delay(slowPicture, std::chrono::milliseconds(300));
    const std::vector<std::string> firstPictures = when == StalledWhen::AheadGivenUpBeforeItsTurn
                                                       ? std::vector<std::string>{slowPicture}
                                                       : std::vector<std::string>{};
    if (mall) {
        ServeMallItem(11, "天猫宝贝11", firstPictures);
        ServeMallItem(12, "天猫宝贝12");
        AddEntry("天猫宝贝11", MallUrl(11).toStdString());
        AddEntry("天猫宝贝12", MallUrl(12).toStdString());
    } else {
        ServeMarketItem(1, "宝贝1", firstPictures);
        ServeMarketItem(2, "宝贝2");
        AddEntry("宝贝1", ItemUrl(1));
        AddEntry("宝贝2", ItemUrl(2));
    }
    const bool ahead = when != StalledWhen::InItsTurn;
    FakeBrowserControl& stalled =
        mall ? (ahead ? nextItemBrowser : itemBrowser) : (ahead ? nextDescBrowser : descBrowser);
    stalled.SetAutoComplete(false);

    RunBatch();
    ASSERT_TRUE(WaitForOutcomes(ahead ? 2 : 1));

    EXPECT_EQ(outcomes.back(), Outcome::NotOpened);
    ASSERT_GE(view.Second.size(), 3u);
    const std::vector<std::string> last(view.Second.end() - 3, view.Second.end());
    const std::vector<std::string> expected =
        mall ? std::vector<std::string>{ahead ? "下载成功并保存到output/1.csv数据包"
                                              : "保存文件名:1.csv",
                                        "第2次尝试打开宝贝页面(上次失败: 超时)",
                                        "打开宝贝失败,请点重新下载此宝贝或跳过此宝贝"}
             : std::vector<std::string>{"获取宝贝属性成功", "第2次尝试打开宝贝描述(上次失败: 超时)",
                                        "获取宝贝描述失败,请点重新下载此宝贝或跳过此宝贝"};
    EXPECT_EQ(last, expected);
    EXPECT_EQ(bench.Rows().size(), ahead ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Browsers, StalledPageTest,
    ::testing::Combine(::testing::Values(StalledPage::Description, StalledPage::MallPage),
                       ::testing::Values(StalledWhen::InItsTurn, StalledWhen::AheadTurnComesFirst,
                                         StalledWhen::AheadGivenUpBeforeItsTurn)));

} // namespace

namespace {

// Where the description's pictures cannot be stored, the item waits with the reason instead of
// failing picture after picture; without the pictures it is written.
TEST_F(ItemDownloadFlowTest, PictureFolderThatCannotBeMadeStopsTheItemUntilThePicturesAreLeftOut)
{
    const std::string picture = "http://img02.taobaocdn.com/imgextra/i2/d1.jpg";
    market.Serve(picture.substr(7), "picture");
    ServeMarketItem(1, "图片文件夹宝贝", {picture});
    fs::create_directory(bench.work / "image");
    ItemPages::WriteFile(bench.work / "image" / FixedClock::Stamp, "a file, not a folder");
    ItemPages::WriteFile(bench.work / "image" / (std::string(FixedClock::Stamp) + "_2"), "");

    RunSingle(ItemUrl(1));
    ASSERT_TRUE(WaitForOutcomes(1));
    EXPECT_EQ(outcomes.back(), Outcome::NotStored);
    EXPECT_EQ(view.LastSecond(), "下载失败,无法写入image/" + std::string(FixedClock::Stamp));
    EXPECT_TRUE(bench.Rows().empty());
    EXPECT_FALSE(SecondShowedStart("下载描述图片"));

    view.DescPictures = false;
    flow->OnRedoItem();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(outcomes.back(), Outcome::Saved);
    EXPECT_EQ(bench.Rows().size(), 1u);
}

} // namespace

namespace {

// A picture that arrives but cannot be written here is no picture that failed to download: the
// item stops without a row or a log entry and leaves nothing on disk, the status names the folder,
// and once there is room again the redo writes the item once.
struct UnwritablePicture
{
    const char* Name;
    bool MainPicture; // the main picture is too big for the disk, else the description's
    const char* Folder;
};

class UnwritablePictureTest : public ItemDownloadFlowTest,
                              public ::testing::WithParamInterface<UnwritablePicture>
{
};

TEST_P(UnwritablePictureTest, StopsTheItemWithoutARowUntilThereIsRoom)
{
    const UnwritablePicture& c = GetParam();
    constexpr std::size_t Room = 32 << 10;
    const std::string bigPicture(2 * Room, 'p');
    const std::string picture = "http://img02.taobaocdn.com/imgextra/i2/d1.jpg";
    market.Serve(picture.substr(7), c.MainPicture ? "description picture" : bigPicture);
    ServeMarketItem(1, "放不下的宝贝", {picture});
    market.Serve(MainPictureUrl(1).substr(7), c.MainPicture ? bigPicture : "main picture");
    {
        FullDisk disk(Room);
        RunSingle(ItemUrl(1));
        ASSERT_TRUE(WaitForOutcomes(1));
    }
    EXPECT_EQ(outcomes.back(), Outcome::NotStored);
    const std::string folder =
        c.MainPicture ? std::string(c.Folder) : c.Folder + std::string(FixedClock::Stamp);
    EXPECT_EQ(view.LastSecond(), "下载失败,无法写入" + folder);
    EXPECT_TRUE(bench.Rows().empty());
    EXPECT_EQ(bench.History(), "");
    EXPECT_FALSE(fs::exists(bench.PictureFolder()));
    EXPECT_TRUE(!fs::exists(bench.work / "output" / "1") ||
                fs::is_empty(bench.work / "output" / "1"));

    flow->OnRedoItem();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(outcomes.back(), Outcome::Saved);
    EXPECT_EQ(bench.Rows().size(), 1u);
    EXPECT_EQ(bench.History(), ItemUrl(1) + ";");
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnwritablePictureTest,
                         ::testing::Values(UnwritablePicture{"MainPicture", true, "output/1"},
                                           UnwritablePicture{"DescriptionPicture", false,
                                                             "image/"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An address off the item hosts is never loaded, neither by "下载" nor by a redo; both say why.
TEST_F(ItemDownloadFlowTest, AddressOffTheItemHostsIsNotLoadedByARedoEither)
{
    RunSingle("http://shop.example/item.htm?id=1");
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::NotAnItem});
    view.Second.clear();

    flow->OnRedoItem();
    EXPECT_EQ(view.Second, std::vector<std::string>{"不是淘宝或天猫的宝贝地址,已跳过"});
    SettleWorkers();
    EXPECT_TRUE(market.Requests().empty());
    EXPECT_TRUE(bench.Rows().empty());
}

} // namespace
