#include "app/WindowPlacement.h"

#include "platform/Profile.h"

#include <QWidget>

namespace {

const std::string Section = "Settings";
constexpr int NotStored = -1;

const char* const PlacementKeys[] = {"Window Width", "Window Height", "Window Top", "Window Left",
                                     "Window IsZoomed"};

bool AnyStored(const Profile& profile)
{
    for (const char* key : PlacementKeys) {
        if (profile.GetInt(Section, key, NotStored) != NotStored)
            return true;
    }
    return false;
}

int StoredOr(const Profile& profile, const std::string& key, int current)
{
    const int stored = profile.GetInt(Section, key, NotStored);
    return stored == NotStored ? current : stored;
}

} // namespace

void WindowPlacement::Restore(QWidget& window, const Profile& profile)
{
    if (profile.GetInt(Section, "Window IsZoomed", NotStored) == 1) {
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
    window.move(StoredOr(profile, "Window Left", current.left()),
                StoredOr(profile, "Window Top", current.top()));
    window.resize(StoredOr(profile, "Window Width", current.width()) - frameExtra.width(),
                  StoredOr(profile, "Window Height", current.height()) - frameExtra.height());
    window.show();
    window.raise();
}

void WindowPlacement::Save(const QWidget& window, Profile& profile)
{
    const QRect outer = window.frameGeometry();
    profile.WriteInt(Section, "Window Width", outer.width());
    profile.WriteInt(Section, "Window Height", outer.height());
    profile.WriteInt(Section, "Window Top", outer.top());
    profile.WriteInt(Section, "Window Left", outer.left());
    profile.WriteInt(Section, "Window IsZoomed", window.isMaximized() ? 1 : 0);
}
