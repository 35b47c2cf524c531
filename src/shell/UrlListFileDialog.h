#pragma once

#include <QString>

class Profile;
class QWidget;

// The file dialogs of the URL lists: the ".lhtm" filter, the initial name "*.lhtm", the folder
// of the last list chosen (ProfileKeys::UrlListFolder; until then the folder the browser works in);
// saving asks before replacing a file and gives a
// name typed without extension ".lhtm". They answer through the user prompts, so in test mode each
// call takes the next file answer a test queued.
namespace UrlListFileDialog {

// The chosen path; empty when cancelled.
QString ChooseToSave(QWidget* parent, const Profile& profile);
QString ChooseToOpen(QWidget* parent, const Profile& profile);

// The folder the dialogs start in.
QString StartFolder(const Profile& profile);

// Keeps the folder of path (with its trailing separator) as the next dialogs' folder.
void RememberFolder(Profile& profile, const QString& path);

} // namespace UrlListFileDialog
