#pragma once

#include "platform/MarketSettings.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The arguments of a kelvo-cli call: positional words, "--name value" options and "--name" flags.
class CommandLine
{
public:
    CommandLine(int argc, char** argv);

    const std::vector<std::string>& Positional() const { return m_positional; }
    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const;

    // "market.ini" of the current directory, with the proxy of --proxy when given.
    MarketSettings Settings() const;

private:
    std::vector<std::string> m_positional;
    std::map<std::string, std::string> m_options;
    std::set<std::string> m_flags;
};
