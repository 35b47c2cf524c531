#include "platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

int IsPrivate(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                   info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0
               ? 1
               : 0;
}

std::string Find(const std::string& runtimeFolder, const std::string& tempFolder)
{
    if (IsPrivate(runtimeFolder))
        return runtimeFolder;
    if (tempFolder.empty())
        return std::string();
    const std::string own = tempFolder + "/kelvo-" + std::to_string(::getuid());
    // Made with no access for anyone else from the start; one that exists already is only taken
    // after the same check.
    ::mkdir(own.c_str(), S_IRWXU);
    return IsPrivate(own) ? own : std::string();
}

} // namespace PrivateFolder
