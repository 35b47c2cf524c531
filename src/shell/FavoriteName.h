#pragma once

#include <string>

// The name of a new favorite becomes the name of its shortcut file, and it comes from a page
// title, so only a name that stays one plain file name inside the favorites folder is used.
namespace FavoriteName {

// 1 when name (UTF-8) can be used as it stands: not empty, no path separator, no "..", no
// control character and none of the characters the platforms refuse in file names
// (< > : " | ? *). 0 otherwise.
int IsUsable(const std::string& name);

// The shortcut file of a favorite: folder + "/" + name + ".url".
std::string ShortcutPath(const std::string& folder, const std::string& name);

} // namespace FavoriteName
