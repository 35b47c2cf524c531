/*
 * Drives the logo animation, taking its clip from the profile, a file dialog or the built-in one.
 * m_playing remembers the last Play or Stop across a change of clip, since the old clip is closed
 * before the new one opens. OpenFromProfile resets it to not playing.
 */
#include "app/LogoCommands.h"

#include "app/CLogoAnimation.h"
#include "app/FileToOpen.h"
#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

namespace {

} // namespace

LogoCommands::LogoCommands(CLogoAnimation& logo, Profile& profile, QWidget& window)
    : m_logo(logo), m_profile(profile), m_window(window)
{
}

void LogoCommands::OpenFromProfile()
{
    const QString saved = QString::fromStdString(
        m_profile.GetString(ProfileKeys::Settings, ProfileKeys::LogoFile, ""));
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
    const QString path = FileToOpen::Choose(&m_window, m_profile, ProfileKeys::LogoFolder,
                                            StringTable::AviFileFilter);
    if (path.isEmpty())
        return;
    m_logo.Close();
    if (!m_logo.Open(path)) {
        UserPrompts::Message(&m_window, StringTable::ErrorOpeningFile);
        m_logo.OpenBuiltIn();
        return;
    }
    // Written only once the clip has opened, so a file that fails leaves the saved choice as it
    // was.
    m_profile.WriteString(ProfileKeys::Settings, ProfileKeys::LogoFile, path.toStdString());
    ResumePlaying();
}

void LogoCommands::OnDefaultLogo()
{
    m_profile.WriteString(ProfileKeys::Settings, ProfileKeys::LogoFile, "");
    m_logo.Close();
    m_logo.OpenBuiltIn();
    ResumePlaying();
}

void LogoCommands::ResumePlaying()
{
    // Reads the flag, not the animation, because the clip that was playing is already closed by
    // now.
    if (m_playing)
        m_logo.Play();
}
