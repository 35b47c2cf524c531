#pragma once

#include "platform/Profile.h"

#include <string>

// Where the favorites live: the profile's favorites folder (ProfileKeys::FavoritesFolder, UTF-8),
// by default the folder "Favorites" in the user's home, with environment variables expanded.
namespace FavoritesFolder {

// The expanded folder, or "" when it is neither set nor determinable (no home folder known):
// the favorites menu then keeps only its fixed items and the favorites tree does not open.
std::string Locate(const Profile& profile);

// Replaces "%NAME%", "${NAME}" and "$NAME" by the value of the environment variable NAME; a
// variable that is not set leaves its reference as written.
std::string ExpandEnvironment(const std::string& text);

} // namespace FavoritesFolder
