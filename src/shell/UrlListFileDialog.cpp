/*
 * Sets up one Qt file dialog for both saving and opening URL lists and runs it through
 * UserPrompts. The choosers only read the kept folder; the caller passes the chosen path to
 * RememberFolder to have the next dialog start there.
 */
#include "shell/UrlListFileDialog.h"

#include "platform/Profile.h"
#include "platform/ProfileKeys.h"
#include "uisupport/StringTable.h"
#include "uisupport/UserPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString Choose(QWidget* parent, const Profile& profile, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile lets the user name a file that does not exist yet; ExistingFile refuses such a name
    // when opening.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    // The table's filter is in the "|" form, which Qt does not understand, so it is converted
    // first.
    dialog.setNameFilter(UserPrompts::DialogFilter(StringTable::UrlListFilter));
    dialog.setDefaultSuffix(QStringLiteral("lhtm"));
    dialog.setDirectory(UrlListFileDialog::StartFolder(profile));
    dialog.selectFile(QStringLiteral("*.lhtm"));
    return UserPrompts::ChooseFile(dialog);
}

} // namespace

namespace UrlListFileDialog {

QString ChooseToSave(QWidget* parent, const Profile& profile)
{
    return Choose(parent, profile, QFileDialog::AcceptSave);
}

QString ChooseToOpen(QWidget* parent, const Profile& profile)
{
    return Choose(parent, profile, QFileDialog::AcceptOpen);
}

// Without a folder kept, the toolkit's dialog would start at the root of the file system and
// save a bare name typed there.
QString StartFolder(const Profile& profile)
{
    const std::string kept =
        profile.GetString(ProfileKeys::Settings, ProfileKeys::UrlListFolder, "");
    return kept.empty() ? QDir::currentPath() : QString::fromStdString(kept);
}

void RememberFolder(Profile& profile, const QString& path)
{
    // "/home/u/lists/a.lhtm" is kept as "/home/u/lists/". A relative path is made absolute first,
    // so the kept folder does not depend on the working folder of a later run.
    profile.WriteString(ProfileKeys::Settings, ProfileKeys::UrlListFolder,
                        (QFileInfo(path).absolutePath() + QLatin1Char('/')).toStdString());
}

} // namespace UrlListFileDialog
