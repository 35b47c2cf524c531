/*
 * Changes the favorites folder on disk and reports file system errors as 0 by way of error codes.
 * Rename and MoveInto just work out a target path; MoveTo then does the move for both and refuses
 * a target that exists.
 */
#include "shell/FavoritesOrganiser.h"

#include "shell/FavoriteName.h"
#include "shell/FolderEntries.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    // The status of the link itself is asked for, so a link whose target is gone still occupies
    // its name.
    return fs::exists(fs::symlink_status(path, ignored));
}

int MoveTo(const fs::path& from, const fs::path& to)
{
    // A rename may silently replace an existing file on some platforms, so the target is checked
    // first.
    if (!Exists(from) || Exists(to))
        return 0;
    std::error_code error;
    fs::rename(from, to, error);
    return error ? 0 : 1;
}

// Whether inner is folder itself or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& folder)
{
    std::error_code ignored;
    const fs::path a = fs::weakly_canonical(inner, ignored);
    const fs::path b = fs::weakly_canonical(folder, ignored);
    // Compares whole path elements: "/f/a/b" is within "/f/a", but "/f/ab" is not, though the text
    // begins alike.
    auto [end, ignoredEnd] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

void AddFolders(const std::string& folder, std::vector<std::string>& out)
{
    out.push_back(folder);
    // A link is listed but not followed: it may lead back up.
    std::error_code ignored;
    if (fs::is_symlink(folder, ignored))
        return;
    std::vector<FolderEntry> entries;
    // A folder that cannot be listed leaves entries empty and so appears without subfolders.
    FolderEntries::Read(folder, entries);
    for (const FolderEntry& entry : entries) {
        if (entry.IsFolder)
            AddFolders(FolderEntries::Join(folder, entry.Name), out);
    }
}

} // namespace

namespace FavoritesOrganiser {

int Rename(const std::string& path, const std::string& newName)
{
    if (!FavoriteName::IsUsable(newName))
        return 0;
    return MoveTo(path, fs::path(path).parent_path() / newName);
}

int NewFolder(const std::string& folder, const std::string& name)
{
    const fs::path target = fs::path(folder) / name;
    if (!FavoriteName::IsUsable(name) || Exists(target))
        return 0;
    std::error_code error;
    return fs::create_directory(target, error) ? 1 : 0;
}

int MoveInto(const std::string& path, const std::string& folder)
{
    if (IsWithin(folder, path))
        return 0;
    return MoveTo(path, fs::path(folder) / fs::path(path).filename());
}

int Delete(const std::string& path)
{
    std::error_code error;
    const auto removed = fs::remove_all(path, error);
    // Removing a path that does not exist is no error but counts 0, hence the second test.
    return !error && removed > 0 ? 1 : 0;
}

std::vector<std::string> Folders(const std::string& root)
{
    std::vector<std::string> folders;
    AddFolders(root, folders);
    return folders;
}

} // namespace FavoritesOrganiser
