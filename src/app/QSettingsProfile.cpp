/*
 * Keeps the profile's values in one QSettings object, which either constructor binds to its store:
 * the platform's per-user one or an INI file. Reads and writes share one way of building a key, so
 * what is written under a section and key is found again under them. Written values may stay
 * pending in memory until Flush.
 */
#include "app/QSettingsProfile.h"

#include "uisupport/StringTable.h"

// Part of both store locations: with another value, settings already stored would no longer be
// found.
const QString QSettingsProfile::Company = QStringLiteral("RAVLIN");

QSettingsProfile::QSettingsProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Company,
                                             StringTable::ApplicationTitle))
{
}

QSettingsProfile::QSettingsProfile(const QString& folder)
    : m_settings(std::make_unique<QSettings>(folder + QLatin1Char('/') + Company +
                                                 QLatin1Char('/') + StringTable::ApplicationTitle +
                                                 QStringLiteral(".ini"),
                                             QSettings::IniFormat))
{
}

QString QSettingsProfile::KeyPath(const std::string& section, const std::string& key)
{
    // QSettings takes "/" as its group separator, so each section becomes a group.
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

int QSettingsProfile::GetInt(const std::string& section, const std::string& key, int fallback) const
{
    const QVariant value = m_settings->value(KeyPath(section, key));
    bool isNumber = false;
    // A missing value and text that is no number both fail here and give the fallback; a stored 0
    // is returned as 0.
    const int number = value.toInt(&isNumber);
    return isNumber ? number : fallback;
}

void QSettingsProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    m_settings->setValue(KeyPath(section, key), value);
}

std::string QSettingsProfile::GetString(const std::string& section, const std::string& key,
                                        const std::string& fallback) const
{
    const QVariant value = m_settings->value(KeyPath(section, key));
    // Stored empty text is still valid and comes back as empty, not as the fallback.
    return value.isValid() ? value.toString().toStdString() : fallback;
}

void QSettingsProfile::WriteString(const std::string& section, const std::string& key,
                                   const std::string& value)
{
    m_settings->setValue(KeyPath(section, key), QString::fromStdString(value));
}

void QSettingsProfile::Flush()
{
    m_settings->sync();
}
