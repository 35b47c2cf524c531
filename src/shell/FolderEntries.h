#pragma once

#include <string>
#include <vector>

// One entry of a folder as the favorites menu and the folder tree see it. Names are file names in
// the platform's encoding (UTF-8 here).
struct FolderEntry
{
    std::string Name;
    bool IsFolder = false;
    bool IsHidden = false; // a dot name, as the platform hides it
};

namespace FolderEntries {

// The entries of folder (without "." and ".."), ordered by name ignoring case, so that names
// that compare equal come in a stable order from one run to the next. Returns 1, or 0 when the
// folder cannot be listed (out is then empty).
int Read(const std::string& folder, std::vector<FolderEntry>& out);

// Compares two names as the system code page orders them ignoring case: character by
// character, a two-byte character by its two-byte value, a single byte after folding A-Z to
// a-z. Names are UTF-8 and compared in their GBK form. Returns <0, 0 or >0.
int CompareIgnoringCase(const std::string& first, const std::string& second);

// The position in names (sorted) where name belongs: the first one that compares greater.
std::size_t InsertPosition(const std::vector<std::string>& names, const std::string& name);

// folder + "/" + name, adding the separator only when folder lacks one.
std::string Join(const std::string& folder, const std::string& name);

} // namespace FolderEntries
