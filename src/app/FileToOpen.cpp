/*
 * Runs an open-file dialog that starts in the folder kept under the caller's key, and rewrites
 * that key only after a choice, so cancelling leaves the next starting folder unchanged.
 */
#include "app/FileToOpen.h"

#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "uisupport/UserPrompts.h"

#include <QFileInfo>

namespace FileToOpen {

QString Choose(QWidget* parent, Profile& profile, const std::string& folderKey,
               const QString& filter)
{
    const QString folder =
        QString::fromStdString(profile.GetString(ProfileKeys::Settings, folderKey, ""));
    const QString path = UserPrompts::OpenFileName(parent, folder, filter);
    // Choosing /a/b/x.gif keeps /a/b/ for next time.
    if (!path.isEmpty())
        profile.WriteString(ProfileKeys::Settings, folderKey,
                            (QFileInfo(path).absolutePath() + QLatin1Char('/')).toStdString());
    return path;
}

} // namespace FileToOpen
