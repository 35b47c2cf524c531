#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

// What a command line wrote to standard output, and how it ended.
struct CliResult
{
    int ExitStatus{-1};
    std::string Output;
};

// Runs a shell command line and collects what it writes to standard output and its exit status.
inline CliResult RunCommandLine(const std::string& command)
{
    CliResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Output.append(buffer, count);
    const int status = ::pclose(pipe);
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs kelvo-cli as a seller does, in a working folder when one is given; its standard error is
// dropped.
inline CliResult RunCli(const std::string& arguments, const std::filesystem::path& folder = {})
{
    std::string command = std::string(KELVO_BIN_DIR) + "/kelvo-cli " + arguments + " 2>/dev/null";
    if (!folder.empty())
        command = "cd '" + folder.string() + "' && " + command;
    return RunCommandLine(command);
}
