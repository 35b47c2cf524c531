#pragma once

#include <QString>

#include <string>

class Profile;
class QWidget;

// The "open" file dialogs of the main frame: each starts in the folder of the last file chosen
// through it, kept in the profile's settings under its own key.
namespace FileToOpen {

// The file the user chose; empty when cancelled. The file's folder (with its trailing separator)
// is kept under folderKey as the next dialog's folder. filter is in the string table's form.
QString Choose(QWidget* parent, Profile& profile, const std::string& folderKey,
               const QString& filter);

} // namespace FileToOpen
