// kelvo-cli package and package remove in a working folder, as a seller runs them.

#include "CliRunner.h"
#include "FileBytes.h"
#include "PackageFolder.h"

#include "platform/FolderLock.h"

#include <gtest/gtest.h>

namespace {

using PackageCommandTest = PackageFolderTest;

TEST_F(PackageCommandTest, ListsEveryRowWithItsProblemsAndExitsOneWhenAnyHasOne)
{
    // Puts a.tbi into output/1, the stored picture for the a.jpg that Item names, so the first row
    // is listed without a problem.
    StoreMainPicture("1", "a");
    Append("1.csv", Item("完整的宝贝"));
    ItemRowValues noPicture = Item("没有主图");
    // Each emptied field leads to one of the problems expected below, with properties and SKU
    // string together giving no-attributes. The row keeps its price, and its empty category shows
    // as an empty column.
    noPicture.PictureName.clear();
    noPicture.PropertyIds.clear();
    noPicture.SkuString.clear();
    noPicture.CategoryId.clear();
    Append("1.csv", noPicture);

    CliResult listed = RunCli("package", folder.Path());
    EXPECT_EQ(listed.ExitStatus, 1);
    EXPECT_EQ(listed.Output,
              "1.csv\t1\t完整的宝贝\t128.000000\t50010850\t\n"
              "1.csv\t2\t没有主图\t128.000000\t\tno-main-picture,no-category,no-attributes\n");

    // Rows are counted from 1 within their file. With the faulty row gone the same listing exits
    // with 0, so the status depends on the rows left.
    ASSERT_EQ(RunCli("package remove 1.csv:2", folder.Path()).ExitStatus, 0);
    listed = RunCli("package", folder.Path());
    EXPECT_EQ(listed.ExitStatus, 0);
    EXPECT_EQ(listed.Output, "1.csv\t1\t完整的宝贝\t128.000000\t50010850\t\n");
}

TEST_F(PackageCommandTest, RemovesNothingWhenARowIsMissingADownloadRunsOrTheWordsAreWrong)
{
    Append("1.csv", Item("一"));
    Append("1.csv", Item("二"));
    // Taken once and compared at the very end, so a change by any of the refused commands shows.
    const std::string before = FileBytes(PackagePath("1.csv"));
    // Row 1 exists and row 3 does not: one missing row must stop the whole removal, not just its
    // own part.
    EXPECT_EQ(RunCli("package remove 1.csv:1 1.csv:3", folder.Path()).ExitStatus, 1);
    // Wrong words exit with 2, which keeps them apart from a well-formed command that could not be
    // carried out and exits with 1.
    for (const char* wrong :
         {"package remove", "package remove 1.csv", "package remove x:1", "package list",
          "package title 1.csv:1", "package title 1.csv:1 a b", "package title x:1 a",
          "package replace a", "package replace a b x:1", "package price 110",
          "package price abc 1.csv:1", "package price 110 1.csv"})
        EXPECT_EQ(RunCli(wrong, folder.Path()).ExitStatus, 2) << wrong;
    {
        // Holds the download lock while both commands run. They name an existing row and are well
        // formed, so the lock is what makes them exit with 1.
        FolderLock download(Layout().DownloadLockPath());
        ASSERT_TRUE(download.Take());
        EXPECT_EQ(RunCli("package remove 1.csv:1", folder.Path()).ExitStatus, 1);
        EXPECT_EQ(RunCli("package price 110 1.csv:1", folder.Path()).ExitStatus, 1);
    }
    EXPECT_EQ(FileBytes(PackagePath("1.csv")), before);
}

} // namespace
