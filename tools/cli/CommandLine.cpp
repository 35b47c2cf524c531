/*
 * Sorts the words of a call into flags, options and positional words once, when the object is
 * built; the lookups then only read the result.
 */
#include "CommandLine.h"

#include <cstdio>

namespace {

// Options that stand alone, without a value after them.
const std::set<std::string> Flags = {"no-desc-pictures", "all"};

} // namespace

CommandLine::CommandLine(int argc, char** argv)
{
    // Starts after the program name. Known flags are tested first, so "--all" does not swallow the
    // next word. Any other "--name" takes the next word as its value, even one that begins with
    // "--"; as the last word it has none and becomes positional.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) == 0 && Flags.count(word.substr(2)))
            m_flags.insert(word.substr(2));
        else if (word.rfind("--", 0) == 0 && i + 1 < argc)
            m_options[word.substr(2)] = argv[++i];
        else
            m_positional.push_back(word);
    }
}

std::optional<std::string> CommandLine::Option(const std::string& name) const
{
    const auto found = m_options.find(name);
    if (found == m_options.end())
        return std::nullopt;
    return found->second;
}

bool CommandLine::Flag(const std::string& name) const
{
    return m_flags.count(name) > 0;
}

MarketSettings CommandLine::Settings() const
{
    MarketSettings settings = MarketSettings::Load();
    // Warnings go to standard error and do not stop the command.
    for (const std::string& warning : settings.Warnings)
        std::fprintf(stderr, "kelvo-cli: %s\n", warning.c_str());
    if (const auto proxy = Option("proxy"))
        settings.Proxy = *proxy;
    return settings;
}
