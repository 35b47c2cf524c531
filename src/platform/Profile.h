#pragma once

#include <string>

// The per-user profile every part of the application keeps its settings in: values by section
// and key, read with a default. Strings are UTF-8 here; the windowing layer stores them where the
// platform keeps per-user settings, and tests keep them in memory or in a temporary folder.
class Profile
{
public:
    virtual ~Profile() = default;

    virtual int GetInt(const std::string& section, const std::string& key, int fallback) const = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;

    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& fallback) const = 0;
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};
