/*
 * Finds the favorites folder: a stored setting wins and is expanded, otherwise HOME and then
 * USERPROFILE is tried. The expansion scans from left to right and asks ReferenceAt for a
 * reference at each '%' or '$'.
 */
#include "shell/FavoritesFolder.h"
#include "platform/ProfileKeys.h"

#include <cctype>
#include <cstdlib>

namespace {

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The reference starting at pos ("%NAME%", "${NAME}" or "$NAME"): its length and the name.
// Returns 0 when no reference starts there.
std::size_t ReferenceAt(const std::string& text, std::size_t pos, std::string& name)
{
    std::size_t nameBegin = pos + 1;
    std::size_t nameEnd = 0;
    std::size_t closing = 0;
    if (text[pos] == '%') {
        nameEnd = text.find('%', nameBegin);
        closing = 1;
    } else if (text.compare(pos, 2, "${") == 0) {
        nameBegin = pos + 2;
        nameEnd = text.find('}', nameBegin);
        closing = 1;
    } else {
        nameEnd = nameBegin;
        while (nameEnd < text.size() && IsNameCharacter(text[nameEnd]))
            ++nameEnd;
    }
    // An unclosed reference or an empty name ("%%", "${}") is plain text. For "%HOME%/x" at 0,
    // nameBegin is 1 and nameEnd 5, so the length returned is 6.
    if (nameEnd == std::string::npos || nameEnd == nameBegin)
        return 0;
    name = text.substr(nameBegin, nameEnd - nameBegin);
    return nameEnd + closing - pos;
}

} // namespace

namespace FavoritesFolder {

std::string ExpandEnvironment(const std::string& text)
{
    std::string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::string name;
        const std::size_t length =
            text[pos] == '%' || text[pos] == '$' ? ReferenceAt(text, pos, name) : 0;
        const char* value = length ? std::getenv(name.c_str()) : nullptr;
        if (value) {
            // The value is not scanned again, so a variable that mentions itself cannot loop.
            result += value;
            pos += length;
        } else {
            // Only one character is copied, so a reference can still start inside one that failed.
            result += text[pos++];
        }
    }
    return result;
}

std::string Locate(const Profile& profile)
{
    const std::string stored =
        profile.GetString(ProfileKeys::Settings, ProfileKeys::FavoritesFolder, "");
    if (!stored.empty())
        return ExpandEnvironment(stored);
    for (const char* variable : {"HOME", "USERPROFILE"}) {
        const char* home = std::getenv(variable);
        // A variable that is set but empty is passed over, or the result would be "/Favorites" at
        // the root.
        if (home && *home)
            return std::string(home) + "/Favorites";
    }
    return std::string();
}

} // namespace FavoritesFolder
