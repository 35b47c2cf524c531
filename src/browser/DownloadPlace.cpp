/*
 * Turns a suggested file name into the path a download is saved under. Choose reads the setting
 * from the profile at every call, so a change counts from the next download on; it then either
 * opens the save dialog or lets FreePath count up to an unused name. Neither way creates the file,
 * so the caller has to pass in the paths it has already given out.
 */
#include "browser/DownloadPlace.h"

#include "browser/DownloadName.h"
#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "uisupport/UserPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SaveDialogTitle = QStringLiteral("保存下载的文件");

} // namespace

QString DownloadPlace::DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return desktop.isEmpty() ? QDir::homePath() + QStringLiteral("/Downloads") : desktop;
}

DownloadPlace::DownloadPlace(Profile& profile, QString folder)
    : m_profile(profile), m_folder(std::move(folder))
{
}

bool DownloadPlace::AsksEachTime() const
{
    // Only the value 1 means ask; every other number saves without asking.
    return m_profile.GetInt(ProfileKeys::Settings, ProfileKeys::DownloadAskEachTime, 0) == 1;
}

void DownloadPlace::SetAsksEachTime(bool ask)
{
    m_profile.WriteInt(ProfileKeys::Settings, ProfileKeys::DownloadAskEachTime, ask ? 1 : 0);
}

std::optional<DownloadPlace::Target> DownloadPlace::Choose(QWidget* dialogParent,
                                                           const QString& name,
                                                           const QSet<QString>& takenPaths) const
{
    if (AsksEachTime())
        return AskForFile(dialogParent, name);
    return Target{FreePath(m_folder, name, takenPaths), false};
}

// The file dialog has the seller confirm a file that is there already.
std::optional<DownloadPlace::Target> DownloadPlace::AskForFile(QWidget* dialogParent,
                                                               const QString& name) const
{
    QFileDialog dialog(dialogParent, SaveDialogTitle, QDir(m_folder).filePath(name));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString chosen = UserPrompts::ChooseFile(dialog);
    if (chosen.isEmpty())
        return std::nullopt;
    const QFileInfo file(chosen);
    // The file is looked up after the dialog has closed: a new name gives false, an existing file
    // true, and SessionDownload::MoveIntoPlace replaces a file only on true.
    return Target{file.absoluteFilePath(), file.exists()};
}

QString DownloadPlace::FreePath(const QString& folder, const QString& name,
                                const QSet<QString>& takenPaths)
{
    const QDir dir(folder);
    // If the path for number 0 is on disk and the one for 1 is in takenPaths, the path for 2 is
    // returned. takenPaths is compared as text, so it must hold absolute paths written as QDir
    // writes them.
    for (int number = 0;; ++number) {
        const QString path = dir.absoluteFilePath(DownloadName::Numbered(name, number));
        const QFileInfo file(path);
        // A link that leads nowhere still holds its name.
        if (!takenPaths.contains(path) && !file.exists() && !file.isSymLink())
            return path;
    }
}
