#pragma once

#include <QList>
#include <QRect>

class Profile;
class QWidget;

// The main window's place on the screen, kept in the profile (its width, height, top, left and
// whether it is maximised: ProfileKeys) when the user asked for it. The rectangle kept is the
// outer one, frame and title bar included, of the window when it is not maximised.
class WindowPlacement
{
public:
    // Shows the window where it was last: maximised when the stored maximised flag is 1, otherwise
    // at the stored rectangle, each value not stored (-1) taken from the window as it is now. With
    // nothing stored at all the window shows as it was made. A rectangle whose title bar would be
    // on no screen is brought onto one.
    static void Restore(QWidget& window, const Profile& profile);
    // Shows the window as it was made. A window made maximised is first framed at the rectangle
    // it was made with, taken as its outer one, so that it comes back there, title bar on the
    // screen, when it is no longer maximised.
    static void ShowAsMade(QWidget& window);
    // Writes the window's outer rectangle and whether it is maximised.
    static void Save(const QWidget& window, Profile& profile);

    // outer as it is when its title bar can be reached on one of screens (their areas free of
    // the desktop's panels, the first the primary one); otherwise moved, and made smaller where
    // it is larger, onto the screen it overlaps most.
    static QRect OntoScreens(const QRect& outer, const QList<QRect>& screens);
};
