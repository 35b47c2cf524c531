#pragma once

#include <string>

// The application's own files (the data-package template, the banned words of its titles): beside
// the running executable in a build folder, or in the data folder installed beside its bin/.
namespace ApplicationFiles {

// The path of the named file beside the executable when it is there, else in ../share/kelvo;
// empty when the executable cannot be found.
std::string PathOf(const std::string& name);

} // namespace ApplicationFiles
