// kelvo-cli fetch, run as a seller runs it, against the demo marketplace.

#include "DemoMarketFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

struct CommandResult
{
    int ExitStatus{-1};
    std::string Output;
};

CommandResult RunCli(const std::string& arguments)
{
    CommandResult result;
    const std::string command = std::string(KELVO_BIN_DIR) + "/kelvo-cli " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Output.append(buffer, count);
    const int status = ::pclose(pipe);
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class FetchCommandTest : public DemoMarketFixture
{
};

TEST_F(FetchCommandTest, PrintsThePageAsGbkBytesUntilTheMarker)
{
    // "描述加载中" typed in UTF-8 on the command line, found as GBK in the page.
    const CommandResult result = RunCli("--proxy " + ProxyAddress() +
                                        " fetch 'http://item.taobao.com/item.htm?id=2' --until "
                                        "描述加载中");
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_NE(result.Output.find("\xc3\xe8\xca\xf6\xbc\xd3\xd4\xd8\xd6\xd0"), std::string::npos);
}

TEST_F(FetchCommandTest, StoresTheAddressInAFile)
{
    TempFolder folder;
    const auto path = folder / "home.html";
    const CommandResult result =
        RunCli("--proxy " + ProxyAddress() + " fetch http://www.taobao.com/ --out " + path.string());
    EXPECT_EQ(result.ExitStatus, 0);
    std::ifstream in(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(stored.find("</html>"), std::string::npos);
}

TEST_F(FetchCommandTest, WrongUsageIsRefused)
{
    EXPECT_EQ(RunCli("fetch").ExitStatus, 2);
    EXPECT_EQ(RunCli("no-such-command").ExitStatus, 2);
}

} // namespace
