/*
 * Judges a proposed name byte by byte and builds the shortcut's path; ShortcutPath checks nothing
 * itself, so IsUsable has to come first.
 */
#include "shell/FavoriteName.h"

#include "shell/FolderEntries.h"

#include <algorithm>

namespace {

bool IsRefused(char c)
{
    // As a signed char, a UTF-8 byte such as 0xE6 would be negative and count as below 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
        return true;
    return std::string("/\\<>:\"|?*").find(c) != std::string::npos;
}

} // namespace

namespace FavoriteName {

int IsUsable(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos)
        return 0;
    return std::none_of(name.begin(), name.end(), IsRefused) ? 1 : 0;
}

std::string ShortcutPath(const std::string& folder, const std::string& name)
{
    return FolderEntries::Join(folder, name + ".url");
}

} // namespace FavoriteName
