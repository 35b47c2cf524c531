/*
 * Values live in two maps, one for integers and one for strings, each keyed by the section and key
 * together. A number written with WriteInt is therefore not found by GetString under the same
 * names, which returns its fallback instead.
 */
#pragma once

#include "platform/Profile.h"

#include <map>
#include <utility>

// A profile held in memory, for tests.
class MemoryProfile : public Profile
{
public:
    int GetInt(const std::string& section, const std::string& key, int fallback) const override
    {
        const auto found = m_ints.find({section, key});
        // Only a missing entry gives the fallback: a stored 0 is returned as 0.
        return found == m_ints.end() ? fallback : found->second;
    }
    void WriteInt(const std::string& section, const std::string& key, int value) override
    {
        // Writing the same pair again replaces the earlier value.
        m_ints[{section, key}] = value;
    }
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback) const override
    {
        const auto found = m_strings.find({section, key});
        return found == m_strings.end() ? fallback : found->second;
    }
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override
    {
        m_strings[{section, key}] = value;
    }

private:
    std::map<std::pair<std::string, std::string>, int> m_ints;
    std::map<std::pair<std::string, std::string>, std::string> m_strings;
};
