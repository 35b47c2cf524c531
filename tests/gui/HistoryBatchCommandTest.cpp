// kelvo-cli history-batch, run as a seller runs it in a working folder with a cookie file of the
// login, against the demo marketplace's archive.

#include "CliRunner.h"
#include "DemoMarketFixture.h"
#include "FlowTestBench.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool Printed(const CliResult& result, const std::string& line)
{
    return result.Output.find("\n" + line + "\n") != std::string::npos ||
           result.Output.rfind(line + "\n", 0) == 0;
}

class HistoryBatchCommandTest : public DemoMarketFixture
{
protected:
    void SetUp() override
    {
        DemoMarketFixture::SetUp();
        // The command keeps the product's web store: here one of the test's own.
        ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    }

    // A cookie file that logs the seller in, as the browsers export it.
    void LogIn(const std::string& seller) const
    {
        ItemPages::WriteFile(work / "cookies.txt", "# Netscape HTTP Cookie File\n\n"
                                                   ".taobao.com\tTRUE\t/\tFALSE\t0\tdemo_login\t" +
                                                       seller + "\r\n");
    }

    // The history list file of (title, archive key) records.
    void WriteList(const std::vector<std::pair<std::string, std::string>>& entries) const
    {
        std::string records;
        for (const auto& [title, key] : entries)
            records += ItemPages::Gbk(title) + "*#" + key + "@#";
        ItemPages::WriteFile(work / "historylist.txt", records);
    }

    CliResult Run(const std::string& arguments) const
    {
        return RunCli("--proxy " + ProxyAddress() + " history-batch " + arguments, work.Path());
    }

    std::vector<std::string> Rows() const
    {
        const auto rows = FlowTestBench::PackageRows(work / "output/1.csv");
        return rows.size() < 3 ? std::vector<std::string>()
                               : std::vector<std::string>(rows.begin() + 3, rows.end());
    }

    static std::string Archived(const std::string& id)
    {
        return "http://upload.taobao.com/auction/item_detail-0dbh-" + id + ".jhtml;";
    }

    TempFolder work;
};

// Quoted and unquoted titles, a key without a picture, a page without a category, pictures on
// servers with one and two digits.
TEST_F(HistoryBatchCommandTest, WritesTheArchivedItemsRowsAndPictures)
{
    LogIn("demo_seller");
    WriteList({{"经典复古 悦途 护眼LED台灯 K30101", "30001&1/TB135147886"},
               {"加厚保暖 晨光 护眼LED台灯 K30105", "30005"},
               {"简约百搭悦途护眼LED台灯K30106", "30006&6/TB171275825"},
               {"韩版时尚 悦途 不锈钢保温杯 K30111", "30011&11/TB140033339"},
               {"经典复古 米兰小铺 轻便跑步鞋 K30112", "30012&12/TB163279774"}});

    const CliResult result = Run("--cookies cookies.txt");

    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    for (const char* line :
         {"保存文件名:1.csv", "请稍候...!", "打开历史宝贝成功", "开始下载宝贝图片",
          "下载宝贝图片成功", "下载成功并保存到output/1.csv数据包", "下载完成!"})
        EXPECT_TRUE(Printed(result, line)) << line << "\n" << result.Output;
    std::string rows;
    for (const std::string& row : Rows())
        rows += row + "\n";
    const fs::path golden = fs::path(KELVO_FIXTURES_DIR) / "history-batch" / "demo-seller.rows";
    if (!fs::exists(golden)) {
        ItemPages::WriteFile(golden, rows);
        ADD_FAILURE() << "golden rows written to " << golden << "; check them";
    }
    EXPECT_EQ(rows, FileBytes(golden));
    for (const char* picture : {"TB135147886", "TB171275825", "TB140033339", "TB163279774"})
        EXPECT_TRUE(fs::exists(work / "output/1" / (std::string(picture) + ".tbi"))) << picture;
    EXPECT_EQ(FileBytes(work / "history.txt"), Archived("30001") + Archived("30005") +
                                                   Archived("30006") + Archived("30011") +
                                                   Archived("30012"));
}

// Entries whose page is in the log count as downloaded, and so does their title; --all takes
// the entries of a title downloaded before, and the keyword still filters.
TEST_F(HistoryBatchCommandTest, DownloadsOnlyWhatWasNotDownloadedUnlessAskedForAll)
{
    LogIn("demo_seller");
    ItemPages::WriteFile(work / "history.txt", Archived("30001"));
    WriteList({{"台灯", "30001&1/TB135147886"},
               {"台灯", "30002"},
               {"保温杯", "30003"},
               {"跑步鞋", "30004"}});

    const CliResult onlyNew = Run("--cookies cookies.txt --keyword 杯");
    EXPECT_EQ(onlyNew.ExitStatus, 0) << onlyNew.Output;
    EXPECT_EQ(Rows().size(), 1u);

    const CliResult all = Run("--cookies cookies.txt --all --keyword 台灯");
    EXPECT_EQ(all.ExitStatus, 0) << all.Output;
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(FlowTestBench::Field(Rows()[1], FlowTestBench::Column::Title), "台灯");
    EXPECT_EQ(FileBytes(work / "history.txt"),
              Archived("30001") + Archived("30003") + Archived("30002"));
}

// A seller whose archive does not hold the item: the page cannot be read, the item is passed
// over, and the exit status says that not everything was written.
TEST_F(HistoryBatchCommandTest, ItemThatCannotBeReadEndsInFailure)
{
    LogIn("demo_empty");
    WriteList({{"台灯", "30001&1/TB135147886"}});

    const CliResult result = Run("--cookies cookies.txt");

    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_TRUE(Printed(result, "打开历史宝贝失败,请点重新下载此宝贝或跳过此宝贝"))
        << result.Output;
    EXPECT_TRUE(Printed(result, "下载完成!"));
    EXPECT_TRUE(Rows().empty());
}

// A log entry that cannot be written takes its row back: the command fails, and a run after the
// cause is gone writes the item once.
TEST_F(HistoryBatchCommandTest, RowWhoseLogEntryCannotBeWrittenIsNotKept)
{
    LogIn("demo_seller");
    WriteList({{"台灯", "30001&1/TB135147886"}, {"保温杯", "30005"}});
    // A link into a folder that is not there: no one can write it, root neither.
    fs::create_symlink("missing/history.txt", work / "history.txt");

    const CliResult blocked = Run("--cookies cookies.txt");
    EXPECT_EQ(blocked.ExitStatus, 1);
    EXPECT_TRUE(Printed(blocked, "下载失败,无法写入history.txt")) << blocked.Output;
    EXPECT_TRUE(Rows().empty());

    fs::remove(work / "history.txt");
    const CliResult again = Run("--cookies cookies.txt");
    EXPECT_EQ(again.ExitStatus, 0) << again.Output;
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(FileBytes(work / "history.txt"), Archived("30001") + Archived("30005"));
}

// Without a cookie file the login is the one the browser keeps beside its web store.
TEST_F(HistoryBatchCommandTest, WithoutACookieFileTheBrowsersKeptLoginServes)
{
    WriteList({{"台灯", "30001&1/TB135147886"}});
    EXPECT_EQ(Run("").ExitStatus, 1) << "nobody has logged in yet";
    EXPECT_TRUE(Rows().empty());

    const auto store = work / "data/kelvo/QtWebEngine/Kelvo";
    std::filesystem::create_directories(store);
    ItemPages::WriteFile(store / "login-cookies.txt",
                         "# Netscape HTTP Cookie File\n"
                         ".taobao.com\tTRUE\t/\tFALSE\t4102444800\tdemo_login\tdemo_seller\n");
    const CliResult result = Run("");
    EXPECT_EQ(result.ExitStatus, 0) << result.Output;
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(HistoryBatchCommandTest, WrongUsageAndMissingFilesAreRefused)
{
    EXPECT_EQ(Run("extra").ExitStatus, 2);
    EXPECT_EQ(Run("--cookies").ExitStatus, 2);
    EXPECT_EQ(Run("").ExitStatus, 1); // no history list file
    WriteList({{"台灯", "30001"}});
    EXPECT_EQ(Run("--cookies missing.txt").ExitStatus, 1);
    EXPECT_FALSE(fs::exists(work / "history.txt"));
}

} // namespace
