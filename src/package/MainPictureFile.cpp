/*
 * Locate works out both paths of a picture and notes whether the ".tbi" is already there, so it
 * has to run before the download is stored. StoreAsTbi then turns the download into the ".tbi",
 * and DiscardUnlessStoredBefore relies on that early note to spare a file an earlier item uses.
 */
#include "MainPictureFile.h"

#include "PackageLayout.h"
#include "platform/SafeFileName.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ExtensionBytes = 4;

bool IsFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

MainPictureFile MainPictureFile::Locate(const PackageLayout& layout, const std::string& packageName,
                                        const std::string& pictureName)
{
    MainPictureFile file;
    file.SafeName = SafeFileName::Component(pictureName);
    file.Folder = layout.PictureFolder(packageName);
    if (file.SafeName.empty())
        return file;
    const fs::path folder(file.Folder);
    file.DownloadPath = (folder / SafeFileName::DiskName(file.SafeName)).string();
    file.TbiPath = (folder / SafeFileName::DiskName(Stem(file.SafeName) + ".tbi")).string();
    file.StoredBefore = file.IsStored();
    return file;
}

std::string MainPictureFile::Stem(const std::string& name)
{
    // "T1x.jpg" has 7 bytes and keeps 3, "T1x"; a name shorter than 4 bytes gives an empty stem
    // instead of wrapping the unsigned length.
    return name.substr(0, name.size() < ExtensionBytes ? 0 : name.size() - ExtensionBytes);
}

int MainPictureFile::PrepareFolder() const
{
    return PackageLayout::EnsureDirectory(Folder) ? 1 : 0;
}

int MainPictureFile::StoreAsTbi() const
{
    std::error_code error;
    if (SafeName.empty())
        return 0;
    // A name that already ends in ".tbi" gives the same path twice; going on would delete the
    // stored picture as a duplicate.
    if (DownloadPath == TbiPath)
        return IsStored() ? 1 : 0;
    if (IsStored()) {
        fs::remove(DownloadPath, error);
        return 1;
    }
    if (!IsFile(DownloadPath))
        return 0;
    fs::rename(DownloadPath, TbiPath, error);
    return error ? 0 : 1;
}

bool MainPictureFile::IsStored() const
{
    return !SafeName.empty() && IsFile(TbiPath);
}

void MainPictureFile::DiscardUnlessStoredBefore() const
{
    std::error_code ignored;
    if (!StoredBefore && !TbiPath.empty())
        fs::remove(TbiPath, ignored);
}
