#include "app/LogoCommands.h"

#include "app/CLogoAnimation.h"
#include "app/FileToOpen.h"
#include "platform/Profile.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

namespace {

const std::string SettingsSection = "Settings";
const std::string LogoFileKey = "AVI default file";

} // namespace

LogoCommands::LogoCommands(CLogoAnimation& logo, Profile& profile, QWidget& window)
    : m_logo(logo), m_profile(profile), m_window(window)
{
}

void LogoCommands::OpenFromProfile()
{
    const QString saved =
        QString::fromStdString(m_profile.GetString(SettingsSection, LogoFileKey, ""));
    if (saved.isEmpty() || !m_logo.Open(saved))
        m_logo.OpenBuiltIn();
    m_playing = false;
}

void LogoCommands::Play()
{
    m_logo.Play();
    m_playing = true;
}

void LogoCommands::Stop()
{
    m_logo.Stop();
    m_playing = false;
}

void LogoCommands::OnChangeLogo()
{
    const QString path =
        FileToOpen::Choose(&m_window, m_profile, "AVI default path", StringTable::AviFileFilter);
    if (path.isEmpty())
        return;
    m_logo.Close();
    if (!m_logo.Open(path)) {
        UserPrompts::Message(&m_window, StringTable::ErrorOpeningFile);
        m_logo.OpenBuiltIn();
        return;
    }
    m_profile.WriteString(SettingsSection, LogoFileKey, path.toStdString());
    ResumePlaying();
}

void LogoCommands::OnDefaultLogo()
{
    m_profile.WriteString(SettingsSection, LogoFileKey, "");
    m_logo.Close();
    m_logo.OpenBuiltIn();
    ResumePlaying();
}

void LogoCommands::ResumePlaying()
{
    if (m_playing)
        m_logo.Play();
}
