#pragma once

#include "platform/Profile.h"

#include <QSettings>
#include <QString>

#include <memory>

// The per-user profile kept where the platform keeps per-user settings: the registry under
// "Software\RAVLIN\<application title>" on Windows, the user's configuration folder on Linux.
// A test mode points it at a folder of the test's own, so tests never touch the user's settings.
class QSettingsProfile : public Profile
{
public:
    static const QString Company;

    // The profile of the user running the application.
    QSettingsProfile();
    // A profile kept in an INI file below folder (test mode).
    explicit QSettingsProfile(const QString& folder);

    int GetInt(const std::string& section, const std::string& key, int fallback) const override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback) const override;
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;

    // Writes what is pending to the store.
    void Flush();

private:
    static QString KeyPath(const std::string& section, const std::string& key);

    std::unique_ptr<QSettings> m_settings;
};
