/*
 * Splits the sorted entries of a folder into subfolders and files in one pass, so both lists keep
 * that order, and tells whether a folder has anything to expand.
 */
#include "shell/FolderTreeListing.h"

#include "shell/FolderEntries.h"

#include <algorithm>

int FolderTreeListing::Read(const std::string& folder, bool showFiles)
{
    Folders.clear();
    Files.clear();
    std::vector<FolderEntry> entries;
    if (!FolderEntries::Read(folder, entries))
        return 0;
    for (const FolderEntry& entry : entries) {
        if (entry.IsFolder)
            Folders.push_back(entry.Name);
        else if (showFiles)
            Files.push_back(entry.Name);
    }
    return 1;
}

bool FolderTreeListing::HasEntries(const std::string& folder, bool showFiles)
{
    std::vector<FolderEntry> entries;
    // A folder that cannot be listed leaves entries empty, so the answer is false.
    FolderEntries::Read(folder, entries);
    return std::any_of(entries.begin(), entries.end(), [showFiles](const FolderEntry& entry) {
        return entry.IsFolder || (showFiles && !entry.IsHidden);
    });
}
