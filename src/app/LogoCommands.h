#pragma once

class CLogoAnimation;
class Profile;
class QWidget;

// The logo animation at the end of the address band: it plays while the active browser window
// loads, and "变换logo" and "默认logo" choose its clip, which the profile keeps for the next start.
class LogoCommands
{
public:
    // window is the parent of the file dialog and the messages.
    LogoCommands(CLogoAnimation& logo, Profile& profile, QWidget& window);

    // The saved logo when it can be played, the built-in one otherwise (without a word: the file
    // may simply have been removed since).
    void OpenFromProfile();

    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }

    // "变换logo": an AVI or GIF the user chooses; the built-in clip when it cannot be played.
    void OnChangeLogo();
    // "默认logo"
    void OnDefaultLogo();

private:
    // A clip just opened plays on when the old one was playing.
    void ResumePlaying();

    CLogoAnimation& m_logo;
    Profile& m_profile;
    QWidget& m_window;
    bool m_playing{false};
};
