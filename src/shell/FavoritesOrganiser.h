#pragma once

#include <string>
#include <vector>

// What the organise dialog does to the favorites folder: rename, delete, make a folder, move an
// entry into a folder. Paths and names are in the platform's encoding. A new name must be one
// plain file name (as a new favorite's), and nothing is ever put in the place of an existing
// entry. Each returns 1, or 0 when nothing was changed.
namespace FavoritesOrganiser {

int Rename(const std::string& path, const std::string& newName);
int NewFolder(const std::string& folder, const std::string& name);
// Moves the file or folder at path into folder; not into itself or below itself.
int MoveInto(const std::string& path, const std::string& folder);
// Deletes a file, or a folder with everything in it.
int Delete(const std::string& path);

// root and every folder below it, each before its subfolders, sorted ignoring case.
std::vector<std::string> Folders(const std::string& root);

} // namespace FavoritesOrganiser
