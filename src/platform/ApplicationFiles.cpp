/*
 * Finds a file from the executable's own path, which Linux gives as /proc/self/exe, so the working
 * directory plays no part; the fallback path is returned unchecked.
 */
#include "ApplicationFiles.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ApplicationFiles::PathOf(const std::string& name)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const fs::path beside = program.parent_path() / name;
    if (fs::exists(beside, error))
        return beside.string();
    return (program.parent_path() / ".." / "share" / "kelvo" / name).string();
}
