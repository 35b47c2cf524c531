// kelvo-cli fetch, run as a seller runs it, against the demo marketplace.

#include "CliRunner.h"
#include "DemoMarketFixture.h"
#include "FileBytes.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

class FetchCommandTest : public DemoMarketFixture
{
};

TEST_F(FetchCommandTest, PrintsThePageAsGbkBytesUntilTheMarker)
{
    // "描述加载中" typed in UTF-8 on the command line, found as GBK in the page.
    const CliResult result = RunCli("--proxy " + ProxyAddress() +
                                    " fetch 'http://item.taobao.com/item.htm?id=2' --until "
                                    "描述加载中");
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_NE(result.Output.find("\xc3\xe8\xca\xf6\xbc\xd3\xd4\xd8\xd6\xd0"), std::string::npos);
}

TEST_F(FetchCommandTest, StoresTheAddressInAFile)
{
    TempFolder folder;
    const auto path = folder / "home.html";
    const CliResult result = RunCli("--proxy " + ProxyAddress() +
                                    " fetch http://www.taobao.com/ --out " + path.string());
    EXPECT_EQ(result.ExitStatus, 0);
    const std::string stored = FileBytes(path);
    EXPECT_NE(stored.find("</html>"), std::string::npos);
}

TEST_F(FetchCommandTest, WrongUsageIsRefused)
{
    EXPECT_EQ(RunCli("fetch").ExitStatus, 2);
    EXPECT_EQ(RunCli("no-such-command").ExitStatus, 2);
}

} // namespace
