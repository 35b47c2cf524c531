#pragma once

class Profile;
class QWidget;

// The main window's place on the screen, kept in the profile (its width, height, top, left and
// whether it is maximised: ProfileKeys) when the user asked for it.
class WindowPlacement
{
public:
    // Shows the window where it was last: maximised when the stored maximised flag is 1, otherwise
    // at the stored rectangle, each value not stored (-1) taken from the window as it is now. With
    // nothing stored at all the window shows as it was made.
    static void Restore(QWidget& window, const Profile& profile);
    // Writes the window's outer rectangle and whether it is maximised.
    static void Save(const QWidget& window, Profile& profile);
};
