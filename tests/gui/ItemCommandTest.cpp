// kelvo-cli item and batch, run as a seller runs them in a working folder, against the demo
// marketplace.

#include "CliRunner.h"
#include "DemoMarketFixture.h"
#include "FlowTestBench.h"
#include "TempFolder.h"

#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Whether the output holds the line, whole.
bool Printed(const CliResult& result, const std::string& line)
{
    return result.Output.find("\n" + line + "\n") != std::string::npos ||
           result.Output.rfind(line + "\n", 0) == 0;
}

class ItemCommandTest : public DemoMarketFixture
{
protected:
    CliResult Run(const std::string& arguments) const
    {
        return RunCli("--proxy " + ProxyAddress() + " " + arguments, work.Path());
    }

    // A shop list file of (title, address) records, addresses written as the list writes them.
    void WriteList(const std::vector<std::pair<std::string, std::string>>& entries) const
    {
        std::string records;
        for (const auto& [title, address] : entries)
            records += ItemPages::Gbk(title) + "*###" + address + "@#";
        ItemPages::WriteFile(work / "historylist2.txt", records);
    }

    std::size_t RowCount() const
    {
        const auto rows = FlowTestBench::PackageRows(work / "output/1.csv");
        return rows.size() < 3 ? 0 : rows.size() - 3;
    }

    TempFolder work;
};

// A mall item page that sends the browser on to the item's page by a script of its own: a read
// that the navigation swallows is made again once its interval has passed, and the item is
// downloaded from the page it forwarded to.
class MallScriptForwardTest : public ItemCommandTest
{
protected:
    void SetUp() override
    {
        fs::create_directories(work / "pages/detail.tmall.com");
        ItemPages::WriteFile(
            work / "pages/detail.tmall.com/item.htm?id=2777",
            "<html><body>item<script>location.replace("
            "'http://detail.tmall.com/item.htm?id=2001');</script></body></html>\n");
        Served.FixturesDir = (work / "pages").string();
        ItemCommandTest::SetUp();
    }
};

TEST_F(MallScriptForwardTest, ItemIsDownloadedFromThePageItForwardedTo)
{
    const CliResult result =
        Run("item 'http://detail.tmall.com/item.htm?id=2777' --no-desc-pictures");
    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    EXPECT_EQ(RowCount(), 1u);
}

struct NotAFileCase
{
    const char* Name;
    const char* Made; // the name made a folder or a FIFO
    bool Fifo;
    const char* Arguments; // after the proxy
    const char* Said;      // on standard error
};

class NotAFileCommandTest : public ItemCommandTest,
                            public ::testing::WithParamInterface<NotAFileCase>
{
};

// A folder or a FIFO under the name of a list or a log: the command says so and ends at once,
// with nothing downloaded.
TEST_P(NotAFileCommandTest, CommandRefusesAndSaysWhichFile)
{
    const NotAFileCase& c = GetParam();
    if (c.Fifo)
        ASSERT_EQ(::mkfifo((work / c.Made).c_str(), 0600), 0);
    else
        fs::create_directory(work / c.Made);
    const CliResult result =
        RunCommandLine("cd '" + work.Path().string() + "' && " + KELVO_BIN_DIR +
                       "/kelvo-cli --proxy " + ProxyAddress() + " " + c.Arguments + " 2>&1");
    EXPECT_EQ(result.ExitStatus, 1) << result.Output;
    EXPECT_NE(result.Output.find(c.Said), std::string::npos) << result.Output;
    EXPECT_FALSE(fs::exists(work / "output"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotAFileCommandTest,
    ::testing::Values(
        NotAFileCase{"listIsAFolder", "list.d", false, "batch list.d",
                     "kelvo-cli: list.d is a folder, not a file\n"},
        NotAFileCase{"listIsAFifo", "list.f", true, "batch list.f",
                     "kelvo-cli: list.f is a FIFO or a device, not a file\n"},
        NotAFileCase{"logIsAFifo", "history2.txt", true,
                     "item 'http://item.taobao.com/item.htm?id=1001'",
                     "kelvo-cli: history2.txt is a FIFO or a device, not a file\n"},
        NotAFileCase{"archiveLogIsAFolder", "history.txt", false, "history-batch",
                     "kelvo-cli: history.txt is a folder, not a file\n"},
        NotAFileCase{"shopListIsAFifo", "historylist2.txt", true, "shop http://shop1.taobao.com/",
                     "kelvo-cli: historylist2.txt is a FIFO or a device, not a file\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ItemCommandTest, ItemIsWrittenWithEveryStatusPrinted)
{
    const CliResult result = Run("item 'http://detail.tmall.com/item.htm?id=2001'");

    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    for (const char* line :
         {"保存文件名:1.csv", "请稍候...!", "打开宝贝成功", "获取宝贝属性成功", "获取宝贝描述成功",
          "下载宝贝图片成功", "下载成功并保存到output/1.csv数据包"})
        EXPECT_TRUE(Printed(result, line)) << line << "\n" << result.Output;
    EXPECT_EQ(RowCount(), 1u);
    EXPECT_EQ(FileBytes(work / "history2.txt"), "http://detail.tmall.com/item.htm?id=2001;");
}

TEST_F(ItemCommandTest, ItemThatIsNotWrittenEndsInFailure)
{
    const CliResult result = Run("item 'http://item.taobao.com/item.htm?id=1004'");

    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_TRUE(Printed(result, "类目111404的宝贝不能下载,没有保存")) << result.Output;
    EXPECT_EQ(RowCount(), 0u);
}

TEST_F(ItemCommandTest, BatchTakesTheKeywordsEntriesWithoutDescriptionPictures)
{
    WriteList({{"碎花连衣裙", "item.taobao.com/item.htm?id=1001"},
               {"手机", "item.taobao.com/item.htm?id=1002"},
               {"真丝连衣裙", "detail.tmall.com/item.htm?id=2003"}});

    const CliResult result = Run("batch historylist2.txt --no-desc-pictures --keyword 连衣裙");

    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    EXPECT_TRUE(Printed(result, "本批已下载2个,跳过1个,还剩0个")) << result.Output;
    EXPECT_TRUE(Printed(result, "下载完成!"));
    EXPECT_EQ(result.Output.find("下载描述图片"), std::string::npos);
    EXPECT_EQ(RowCount(), 2u);
    EXPECT_EQ(FileBytes(work / "history2.txt"),
              "//item.taobao.com/item.htm?id=1001;//detail.tmall.com/item.htm?id=2003;");
}

// An entry that cannot be written is passed over, as a seller would skip it; the batch goes on
// and the exit status tells that not everything was written. Entries already in the download
// log are not asked for.
TEST_F(ItemCommandTest, BatchGoesOnPastAnItemNotWrittenAndFails)
{
    ItemPages::WriteFile(work / "history2.txt", "http://item.taobao.com/item.htm?id=3;");
    WriteList({{"点卡", "item.taobao.com/item.htm?id=1004"},
               {"宝贝二", "item.taobao.com/item.htm?id=2"},
               {"宝贝三", "item.taobao.com/item.htm?id=3"}});

    const CliResult result = Run("batch historylist2.txt");

    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_TRUE(Printed(result, "下载完成!")) << result.Output;
    EXPECT_TRUE(Printed(result, "本批已下载1个,跳过2个,还剩0个")) << result.Output;
    EXPECT_EQ(RowCount(), 1u);
}

// While another process downloads into the folder, a command writes nothing there, not even the
// repair of a row that looks cut short, says why and fails.
TEST_F(ItemCommandTest, CommandsLeaveAFolderAnotherProcessDownloadsInto)
{
    fs::create_directories(work / "output");
    FolderLock otherProcess((work / "output/.download-lock").string());
    ASSERT_TRUE(otherProcess.Take());
    ItemPages::WriteFile(work / "output/1.csv", "row under way");
    WriteList({{"宝贝", "item.taobao.com/item.htm?id=2"}});

    for (const char* command :
         {"item 'http://item.taobao.com/item.htm?id=2'", "batch historylist2.txt"}) {
        const CliResult result = Run(command);
        EXPECT_EQ(result.ExitStatus, 1) << command;
        EXPECT_TRUE(Printed(result, "另一个程序正在这个文件夹下载宝贝,请等它完成!"))
            << command << "\n"
            << result.Output;
        EXPECT_EQ(FileBytes(work / "output/1.csv"), "row under way");
        EXPECT_EQ(FileBytes(work / "history2.txt"), "");
    }
}

// Only item pages of the marketplace and the mall are loaded, whatever a list or the command line
// names: the others are passed over, said and counted as not written.
TEST_F(ItemCommandTest, AddressesOffTheItemHostsAreNeverLoaded)
{
    WriteList({{"外站", "shop.example.com/item.htm?id=2&from=tmall"},
               {"宝贝二", "item.taobao.com/item.htm?id=2"}});
    const CliResult batch = Run("batch historylist2.txt");
    EXPECT_EQ(batch.ExitStatus, 1);
    EXPECT_TRUE(Printed(batch, "不是淘宝或天猫的宝贝地址,已跳过")) << batch.Output;
    EXPECT_TRUE(Printed(batch, "本批已下载1个,跳过1个,还剩0个")) << batch.Output;
    EXPECT_EQ(RowCount(), 1u);

    // A page of the test's own that would give a row, were it loaded.
    ItemPages::Item local;
    local.Title = "本机宝贝";
    const fs::path page = work / "http/detail.tmall.com/item.htm";
    ItemPages::WriteFile(page, ItemPages::MallItemPage(local));
    for (const std::string& address :
         {"file://" + page.string(), std::string("http://item.taobao.com.example.com/")}) {
        const CliResult item = Run("item '" + address + "'");
        EXPECT_EQ(item.ExitStatus, 1) << address;
        EXPECT_TRUE(Printed(item, "不是淘宝或天猫的宝贝地址,已跳过")) << item.Output;
    }
    EXPECT_EQ(RowCount(), 1u);
}

// A package that cannot be written here takes no later row either: the batch stops at the first
// item, said, and the command fails at once instead of trying every entry.
TEST_F(ItemCommandTest, BatchStopsWhereThePackageCannotBeWritten)
{
    fs::create_directories(work / "output/1.csv");
    WriteList(
        {{"宝贝一", "item.taobao.com/item.htm?id=1"}, {"宝贝二", "item.taobao.com/item.htm?id=2"}});

    const CliResult result = Run("batch historylist2.txt");

    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_NE(result.Output.find("下载失败,无法写入"), std::string::npos) << result.Output;
    EXPECT_EQ(result.Output.find("正在下载宝贝二"), std::string::npos) << result.Output;
    EXPECT_EQ(FileBytes(work / "history2.txt"), "");
}

// A picture or a log entry that cannot be written here stops the batch at its first item, as a
// package that cannot be written does: no row stays without them, and the command fails.
struct UnwritableCase
{
    const char* Name;
    const char* Blocked; // a file where a folder goes, or a link into a folder that is not there
    bool Link;
};

class UnwritableCommandTest : public ItemCommandTest,
                              public ::testing::WithParamInterface<UnwritableCase>
{
};

TEST_P(UnwritableCommandTest, BatchStopsWithoutARow)
{
    const UnwritableCase& c = GetParam();
    fs::create_directories(work / "output");
    // Root may write any file whatever its mode: neither of these can be written by anyone.
    if (c.Link)
        fs::create_symlink("missing/file", work / c.Blocked);
    else
        ItemPages::WriteFile(work / c.Blocked, "");
    WriteList(
        {{"宝贝一", "item.taobao.com/item.htm?id=1"}, {"宝贝二", "item.taobao.com/item.htm?id=2"}});

    const CliResult result = Run("batch historylist2.txt");

    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_TRUE(Printed(result, std::string("下载失败,无法写入") + c.Blocked)) << result.Output;
    EXPECT_EQ(result.Output.find("正在下载宝贝二"), std::string::npos) << result.Output;
    EXPECT_EQ(RowCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableCommandTest,
                         ::testing::Values(UnwritableCase{"PictureFolder", "output/1", false},
                                           UnwritableCase{"Log", "history2.txt", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
