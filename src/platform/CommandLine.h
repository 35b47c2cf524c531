#pragma once

#include "MarketSettings.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The arguments a program was started with: positional words, "--name value" options and the
// "--name" flags the program names, which stand alone.
class CommandLine
{
public:
    // program: the name its messages begin with.
    CommandLine(int argc, char** argv, std::string program, std::set<std::string> flags = {});

    const std::vector<std::string>& Positional() const { return m_positional; }
    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const;
    // Every option is one of names, and no word is an option without its value.
    bool HasOnlyOptions(const std::set<std::string>& names) const;

    // "market.ini" of the current directory, with the proxy of --proxy when given; what the file
    // holds wrongly goes to standard error, a line each after the program's name.
    MarketSettings Settings() const;

private:
    std::string m_program;
    std::vector<std::string> m_positional;
    std::map<std::string, std::string> m_options;
    std::set<std::string> m_flags;
};
