/*
 * Derives the paths of a package's files from the working folder and the package name, and
 * creates, lists or cleans up some of them on disk. Paths inside the working folder are joined in
 * PathOf, and a package's CSV path and picture folder both come from its name through DisplayName.
 * Folders are made one level at a time, so PrepareFolders has to succeed before
 * CreateDescriptionPictureFolder can make anything inside "image".
 */
#include "PackageLayout.h"

#include "LocalClock.h"
#include "platform/ByteFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* OutputFolder = "output";
constexpr const char* ImageFolder = "image";
constexpr const char* CategoryTemplateFolder = "moban";
constexpr const char* PackageTemplate = "moban.csv";
constexpr const char* BannedWordsFile = "banned-words.txt";
// One process at a time writes a folder's package: the writer of a run holds a lock on this file.
constexpr const char* LockFile = "output/.download-lock";
// Nine digits give at most 999999999, which fits a 32-bit long, so std::stol in PackageNames
// cannot overflow and throw.
constexpr std::size_t MaxPackageNumberDigits = 9;

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

PackageLayout::PackageLayout(std::string baseFolder, std::string defaultTemplate)
    : m_base(std::move(baseFolder)), m_defaultTemplate(std::move(defaultTemplate))
{
}

// Counts 0 to 199 give "1.csv"; 200 is the first to give "2.csv".
std::string PackageLayout::MakePackageName(int downloadedCount)
{
    return std::to_string(downloadedCount / RowsPerPackage + 1) + ".csv";
}

// Cuts by length without looking at the extension, so PackageNames tests for ".csv" itself; a name
// under 4 characters gives an empty number.
std::string PackageLayout::PackageNumber(const std::string& packageName)
{
    return packageName.substr(0, packageName.size() < 4 ? 0 : packageName.size() - 4);
}

std::string PackageLayout::DisplayName(const std::string& packageName)
{
    return std::string(OutputFolder) + "/" + packageName;
}

bool PackageLayout::EnsureDirectory(const std::string& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return true;
    return fs::create_directory(path, error) && !error;
}

// The argument must not be an absolute path: joining one would replace the working folder instead
// of extending it.
std::string PackageLayout::PathOf(const std::string& relative) const
{
    return (fs::path(m_base) / relative).string();
}

std::string PackageLayout::PackagePath(const std::string& packageName) const
{
    return PathOf(DisplayName(packageName));
}

std::string PackageLayout::ShownName(const std::string& path) const
{
    std::error_code error;
    fs::path base = fs::absolute(m_base, error).lexically_normal();
    // "/work/." comes out as "/work/", whose empty last part no path inside it has.
    if (!base.has_filename())
        base = base.parent_path();
    // Works on the text of the paths, so the target need not exist. With base "/work",
    // "/work/image/a" becomes "image/a".
    return fs::absolute(path, error).lexically_normal().lexically_relative(base).generic_string();
}

std::string PackageLayout::PackageFolder() const
{
    return PathOf(OutputFolder);
}

std::vector<std::string> PackageLayout::PackageNames() const
{
    std::vector<std::pair<long, std::string>> numbered;
    std::error_code error;
    for (fs::directory_iterator entry(PackageFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::string number = PackageNumber(name);
        const bool isPackage =
            name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0 && !number.empty() &&
            number.size() <= MaxPackageNumberDigits &&
            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A folder that happens to be called "3.csv" is not a package.
        if (isPackage && ByteFile::KindOf(entry->path().string()) == ByteFile::Kind::Regular)
            numbered.emplace_back(std::stol(number), name);
    }
    // Sorting by number first puts "2.csv" before "10.csv", which plain name order would reverse;
    // the name decides between "01.csv" and "1.csv".
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (auto& [number, name] : numbered)
        names.push_back(std::move(name));
    return names;
}

std::string PackageLayout::DownloadLockPath() const
{
    return PathOf(LockFile);
}

std::string PackageLayout::DescriptionPictureRoot() const
{
    std::error_code error;
    fs::path base = fs::absolute(m_base, error);
    if (error)
        base = m_base;
    return (base / ImageFolder).lexically_normal().string();
}

std::string PackageLayout::PictureFolder(const std::string& packageName) const
{
    return PathOf(DisplayName(PackageNumber(packageName)));
}

std::string PackageLayout::DescriptionPictureFolder(const std::tm& arrival) const
{
    return (fs::path(DescriptionPictureRoot()) / LocalClock::Stamp(arrival)).string();
}

// create_directory returns false without an error when the folder already exists, and that moves
// on to the next name: the third item of one second finds the plain stamp and "_2" taken and gets
// "_3". A real error ends the loop, which would otherwise count on without end when "image" is
// missing.
std::string PackageLayout::CreateDescriptionPictureFolder(const std::tm& arrival) const
{
    const std::string stamp = DescriptionPictureFolder(arrival);
    std::string folder = stamp;
    for (int counter = 2;; ++counter) {
        std::error_code error;
        // Creating the folder is what claims it: two items within one second never share one.
        if (fs::create_directory(folder, error))
            return folder;
        if (error)
            return stamp;
        folder = stamp + "_" + std::to_string(counter);
    }
}

void PackageLayout::RemoveUnfinishedPictures(const std::string& packageName) const
{
    std::error_code error;
    for (fs::directory_iterator entry(PictureFolder(packageName), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const bool unfinished = name.rfind(UnfinishedPicturePrefix, 0) == 0 ||
                                (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0);
        // Kept apart from error, which the loop tests, so one file that cannot be removed does not
        // stop the rest from being cleaned up.
        std::error_code ignored;
        if (unfinished && entry->is_regular_file(ignored))
            fs::remove(entry->path(), ignored);
    }
}

std::string PackageLayout::TemplatePath() const
{
    const std::string local = PathOf(PackageTemplate);
    // With neither a local file nor a default, the local path is returned although nothing is
    // there, and CopyTemplate then fails on reading it.
    return Exists(local) || m_defaultTemplate.empty() ? local : m_defaultTemplate;
}

std::string PackageLayout::BannedWordsPath() const
{
    const std::string local = PathOf(BannedWordsFile);
    if (Exists(local))
        return local;
    // An empty result means that no default template was given; the path built below is not
    // checked for existence.
    if (m_defaultTemplate.empty())
        return {};
    return (fs::path(m_defaultTemplate).parent_path() / BannedWordsFile).string();
}

int PackageLayout::PrepareFolders() const
{
    bool ready = true;
    // The call stands before "&& ready" so that the remaining folders are still tried after one
    // has failed.
    for (const char* folder : {OutputFolder, CategoryTemplateFolder, ImageFolder})
        ready = EnsureDirectory(PathOf(folder)) && ready;
    return ready ? 1 : 0;
}

int PackageLayout::CopyTemplate(const std::string& packageName) const
{
    const std::string package = PackagePath(packageName);
    // Existence alone counts here; the content of a package already there is not looked at.
    if (Exists(package))
        return 1;
    // The copy takes the package's name only once it is whole: a package never begins with a
    // broken-off template.
    std::string templateBytes;
    // The template is read in full first, so an unreadable one leaves no package behind.
    return ByteFile::ReadAll(TemplatePath(), templateBytes) &&
                   ByteFile::WriteAll(package, templateBytes)
               ? 1
               : 0;
}
