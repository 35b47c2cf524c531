#pragma once

#include <string>
#include <vector>

// What the folder tree shows of a folder: its subfolders first, then (when files are shown) its
// files, each group sorted ascending ignoring case. Names are UTF-8.
struct FolderTreeListing
{
    std::vector<std::string> Folders;
    std::vector<std::string> Files;

    // Reads folder. Returns 1, or 0 when it cannot be listed (both lists empty).
    int Read(const std::string& folder, bool showFiles);

    // Whether an item for folder needs a placeholder child to be expandable: it holds a
    // subfolder or, when files are shown, a file that is not hidden.
    static bool HasEntries(const std::string& folder, bool showFiles);
};
