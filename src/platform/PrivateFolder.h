#pragma once

#include <string>

// A folder only the user can enter, for what other users must neither read nor put in place,
// such as the socket through which a second start hands its files to the running instance.
namespace PrivateFolder {

// 1 when path is a folder (not a link to one) owned by the user, which neither the group nor
// others may enter.
int IsPrivate(const std::string& path);

// The user's runtime folder (runtimeFolder, as the session names it) when it is private;
// otherwise "kelvo-" + the user's id inside tempFolder, made with access for the user alone when
// missing. Empty when neither is private: a folder of that name that belongs to someone else or
// that others may enter is not used.
std::string Find(const std::string& runtimeFolder, const std::string& tempFolder);

} // namespace PrivateFolder
