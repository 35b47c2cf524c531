// The kelvo program as a seller starts it from a terminal: what it says when it cannot start.

#include "CliRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// Runs kelvo on the offscreen platform with the environment's sandbox settings taken away, so
// that only what the line gives counts; what it says on standard error is collected too.
CliResult RunBrowser(const std::string& environment, const std::string& arguments)
{
    return RunCommandLine("env -u QTWEBENGINE_DISABLE_SANDBOX -u QTWEBENGINE_CHROMIUM_FLAGS "
                          "QT_QPA_PLATFORM=offscreen " +
                          environment + " " + KELVO_BIN_DIR + "/kelvo " + arguments + " 2>&1");
}

TEST(BrowserProgramTest, RootWithTheSandboxOnIsToldWhyTheBrowserDoesNotStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root meets the engine's refusal";
    const CliResult result = RunBrowser("", "");
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_NE(result.Output.find("kelvo: the web engine runs no sandbox for root"),
              std::string::npos)
        << result.Output;
    EXPECT_NE(result.Output.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos);
}

TEST(BrowserProgramTest, UnknownOptionIsRefusedWithTheUsage)
{
    const CliResult result = RunBrowser("QTWEBENGINE_DISABLE_SANDBOX=1", "--bogus");
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_NE(result.Output.find("usage: kelvo [--proxy HOST:PORT] [FILE...]"), std::string::npos);
}

} // namespace
