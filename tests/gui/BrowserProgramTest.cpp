// The kelvo program as a seller starts it from a terminal: what it says when it cannot start.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramResult
{
    int ExitStatus{-1};
    std::string Said; // standard output and standard error
};

// Runs kelvo on the offscreen platform with the environment's sandbox settings taken away, so
// that only what the line gives counts.
ProgramResult RunBrowser(const std::string& environment, const std::string& arguments)
{
    const std::string command = "env -u QTWEBENGINE_DISABLE_SANDBOX -u QTWEBENGINE_CHROMIUM_FLAGS "
                                "QT_QPA_PLATFORM=offscreen " +
                                environment + " " + KELVO_BIN_DIR + "/kelvo " + arguments + " 2>&1";
    ProgramResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Said.append(buffer, count);
    const int status = ::pclose(pipe);
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(BrowserProgramTest, RootWithTheSandboxOnIsToldWhyTheBrowserDoesNotStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root meets the engine's refusal";
    const ProgramResult result = RunBrowser("", "");
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_NE(result.Said.find("kelvo: the web engine runs no sandbox for root"), std::string::npos)
        << result.Said;
    EXPECT_NE(result.Said.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos);
}

TEST(BrowserProgramTest, UnknownOptionIsRefusedWithTheUsage)
{
    const ProgramResult result = RunBrowser("QTWEBENGINE_DISABLE_SANDBOX=1", "--bogus");
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_NE(result.Said.find("usage: kelvo [--proxy HOST:PORT] [FILE...]"), std::string::npos);
}

} // namespace
