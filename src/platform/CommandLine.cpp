/*
 * Sorts the arguments once, in the constructor, into flags, options and positional words, which
 * the other methods only look up. Settings lays the --proxy option over what MarketSettings::Load
 * returns.
 */
#include "CommandLine.h"

#include <cstdio>

CommandLine::CommandLine(int argc, char** argv, std::string program, std::set<std::string> flags)
    : m_program(std::move(program))
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Named flags are tested first, so they never take a value: with flag "v", "--v a" leaves
        // "a" positional. Without that flag, "a" becomes the value of "v".
        if (word.rfind("--", 0) == 0 && flags.count(word.substr(2)))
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

bool CommandLine::HasOnlyOptions(const std::set<std::string>& names) const
{
    for (const auto& [name, value] : m_options)
        if (!names.count(name))
            return false;
    // An option that came last, with no word after it, was kept as positional and is found here by
    // its dashes.
    for (const std::string& word : m_positional)
        if (word.rfind("--", 0) == 0)
            return false;
    return m_flags.empty();
}

MarketSettings CommandLine::Settings() const
{
    MarketSettings settings = MarketSettings::Load();
    for (const std::string& warning : settings.Warnings)
        std::fprintf(stderr, "%s: %s\n", m_program.c_str(), warning.c_str());
    if (const auto proxy = Option("proxy"))
        settings.Proxy = *proxy;
    return settings;
}
