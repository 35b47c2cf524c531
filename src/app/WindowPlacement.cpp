/*
 * Saves and restores a window's outer rectangle and maximised state. Restore fills missing values
 * from the window, brings the rectangle onto a screen and shows the window with it. Since Qt sets
 * the client area and the frame's size is unknown until the window is shown, an event filter
 * corrects the geometry afterwards and only then maximises.
 */
#include "app/WindowPlacement.h"

#include "platform/Profile.h"
#include "platform/ProfileKeys.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Passed as the fallback when reading, so a key that is missing reads as this value.
constexpr int NotStored = -1;
// The strip at the top of the outer rectangle that the title bar takes, and how much of it must
// be on a screen for the window to be dragged.
constexpr int TitleBarHeight = 30;
constexpr int TitleBarGripWidth = 100;

const char* const PlacementKeys[] = {ProfileKeys::WindowWidth, ProfileKeys::WindowHeight,
                                     ProfileKeys::WindowTop, ProfileKeys::WindowLeft,
                                     ProfileKeys::WindowIsZoomed};

bool AnyStored(const Profile& profile)
{
    for (const char* key : PlacementKeys) {
        if (profile.GetInt(ProfileKeys::Settings, key, NotStored) != NotStored)
            return true;
    }
    return false;
}

int StoredOr(const Profile& profile, const std::string& key, int current)
{
    const int stored = profile.GetInt(ProfileKeys::Settings, key, NotStored);
    return stored == NotStored ? current : stored;
}

QList<QRect> AvailableScreens()
{
    // The primary screen goes first because OntoScreens falls back on the first one when the
    // rectangle overlaps none.
    QList<QRect> screens{QGuiApplication::primaryScreen()->availableGeometry()};
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    return screens;
}

bool TitleBarOn(const QRect& outer, const QRect& screen)
{
    const QRect titleBar(outer.left(), outer.top(), outer.width(), TitleBarHeight);
    const QRect shown = titleBar.intersected(screen);
    // The strip must show in its full height, and 100 pixels of its width or all of it when the
    // window is narrower. With 20 pixels left at a screen's edge, an 800 wide window does not
    // pass.
    return shown.height() == TitleBarHeight &&
           shown.width() >= std::min(TitleBarGripWidth, outer.width());
}

int Overlap(const QRect& outer, const QRect& screen)
{
    const QRect common = outer.intersected(screen);
    // Rectangles that do not meet have an empty intersection, which gives 0.
    return common.width() * common.height();
}

// The frame around the client area is known only once the window system has framed the shown
// window: then the client area is sized so that the outer rectangle is the one wanted. A window
// to be maximised is maximised once it has that rectangle, which the window system then keeps
// for when it is no longer maximised.
class FrameFitter : public QObject
{
public:
    // The window is the parent, so a filter that is still waiting goes with it. The window's
    // native handle must exist by now.
    FrameFitter(QWidget& window, const QRect& outer, bool maximise)
        : QObject(&window), m_window(window), m_outer(outer), m_maximise(maximise)
    {
        m_window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool framed = event->type() == QEvent::Expose && m_window.windowHandle()->isExposed();
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        // The first expose starts the fitting. After that only a move or resize that brings the
        // wanted outer rectangle counts; until one does, the filter stays in place and the window
        // is not maximised.
        if ((framed && !m_asked) || (placed && m_asked && m_window.frameGeometry() == m_outer)) {
            if (!m_asked)
                Fit();
            if (m_window.frameGeometry() == m_outer) {
                watched->removeEventFilter(this);
                if (m_maximise)
                    m_window.showMaximized();
                // Deleted later, not here, because this object's own event filter is still
                // running.
                deleteLater();
            }
        }
        // The event is only watched; the window still gets it.
        return false;
    }

private:
    void Fit()
    {
        // Set before the geometry changes, so that move and resize events coming from that change
        // are already taken as its outcome.
        m_asked = true;
        const QRect frame = m_window.frameGeometry();
        const QRect client = m_window.geometry();
        // The frame's thickness on each side. With margins of 8 left, right and bottom and 31 at
        // the top, an outer size of 1000 x 700 leaves a client area of 984 x 661.
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        if (frame != m_outer)
            m_window.setGeometry(m_outer.marginsRemoved(margins));
    }

    QWidget& m_window;
    QRect m_outer;
    bool m_maximise;
    bool m_asked{false};
};

// Shows the window with outer as its outer rectangle, maximised after that when maximise is set.
void ShowFitted(QWidget& window, const QRect& outer, bool maximise)
{
    // The window must first appear in its normal state, or its normal rectangle could not be
    // fitted.
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    // A first approximation: this sets the client area, so the frame still comes on top until the
    // filter corrects it.
    window.setGeometry(outer);
    // Asking for the id creates the native window, whose handle the filter needs before the window
    // is shown.
    window.winId();
    new FrameFitter(window, outer, maximise);
    window.show();
    window.raise();
}

} // namespace

QRect WindowPlacement::OntoScreens(const QRect& outer, const QList<QRect>& screens)
{
    if (screens.isEmpty() || std::any_of(screens.begin(), screens.end(),
                                         [&](const QRect& s) { return TitleBarOn(outer, s); }))
        return outer;
    // When several screens overlap equally, the earliest in the list wins.
    const QRect screen =
        *std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            return Overlap(outer, a) < Overlap(outer, b);
        });
    // The size is limited first, so that the upper bounds below never fall under the lower ones,
    // which std::clamp requires.
    const QSize size = outer.size().boundedTo(screen.size());
    // On a screen from 0 to 1920, an 800 wide window at left 1900 moves to 1120, the last place
    // where it fits whole.
    const int left =
        std::clamp(outer.left(), screen.left(), screen.left() + screen.width() - size.width());
    const int top =
        std::clamp(outer.top(), screen.top(), screen.top() + screen.height() - size.height());
    return QRect(QPoint(left, top), size);
}

void WindowPlacement::Restore(QWidget& window, const Profile& profile)
{
    // Nothing kept yet: the window shows as it was made.
    if (!AnyStored(profile)) {
        ShowAsMade(window);
        return;
    }
    const QRect current = window.isMaximized() ? window.geometry() : window.frameGeometry();
    const QRect stored(StoredOr(profile, ProfileKeys::WindowLeft, current.left()),
                       StoredOr(profile, ProfileKeys::WindowTop, current.top()),
                       StoredOr(profile, ProfileKeys::WindowWidth, current.width()),
                       StoredOr(profile, ProfileKeys::WindowHeight, current.height()));
    // Only a stored 1 maximises; a missing flag or another number does not.
    const bool maximise =
        profile.GetInt(ProfileKeys::Settings, ProfileKeys::WindowIsZoomed, NotStored) == 1;
    ShowFitted(window, OntoScreens(stored, AvailableScreens()), maximise);
}

void WindowPlacement::ShowAsMade(QWidget& window)
{
    if (window.isMaximized())
        ShowFitted(window, window.geometry(), true);
    else
        window.show();
}

void WindowPlacement::Save(const QWidget& window, Profile& profile)
{
    const QRect outer = window.frameGeometry();
    profile.WriteInt(ProfileKeys::Settings, ProfileKeys::WindowWidth, outer.width());
    profile.WriteInt(ProfileKeys::Settings, ProfileKeys::WindowHeight, outer.height());
    profile.WriteInt(ProfileKeys::Settings, ProfileKeys::WindowTop, outer.top());
    profile.WriteInt(ProfileKeys::Settings, ProfileKeys::WindowLeft, outer.left());
    profile.WriteInt(ProfileKeys::Settings, ProfileKeys::WindowIsZoomed,
                     window.isMaximized() ? 1 : 0);
}
