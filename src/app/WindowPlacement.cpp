#include "app/WindowPlacement.h"

#include "platform/Profile.h"
#include "platform/ProfileKeys.h"

#include <QWidget>

namespace {

constexpr int NotStored = -1;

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

} // namespace

void WindowPlacement::Restore(QWidget& window, const Profile& profile)
{
    if (profile.GetInt(ProfileKeys::Settings, ProfileKeys::WindowIsZoomed, NotStored) == 1) {
        window.showMaximized();
        return;
    }
    // Nothing kept yet: the window shows as it was made.
    if (!AnyStored(profile)) {
        window.show();
        return;
    }
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    // The platform window is made first: the frame around the client area is known only then,
    // and the stored size is the outer one.
    window.winId();
    const QRect current = window.frameGeometry();
    const QSize frameExtra = current.size() - window.size();
    window.move(StoredOr(profile, ProfileKeys::WindowLeft, current.left()),
                StoredOr(profile, ProfileKeys::WindowTop, current.top()));
    window.resize(StoredOr(profile, ProfileKeys::WindowWidth, current.width()) - frameExtra.width(),
                  StoredOr(profile, ProfileKeys::WindowHeight, current.height()) -
                      frameExtra.height());
    window.show();
    window.raise();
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
