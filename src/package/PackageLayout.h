#pragma once

#include <ctime>
#include <string>
#include <vector>

// Where the data package lives inside a working folder: the numbered CSV files in "output", a
// picture folder beside each of them, the description pictures in "image", the category
// templates in "moban", and the template "moban.csv" every CSV file begins as. Every path is
// built from the working folder given at construction, so nothing is written outside it.
class PackageLayout
{
public:
    static constexpr int RowsPerPackage = 200;
    // How a picture's file begins while it is fetched, before its step gives it its name; no
    // picture is named so, as every picture keeps its extension.
    static constexpr const char* UnfinishedPicturePrefix = ".incoming-";

    // baseFolder: the working folder (the product passes the current directory).
    // defaultTemplate: the application's own "moban.csv", used when the working folder has none.
    explicit PackageLayout(std::string baseFolder, std::string defaultTemplate = {});

    // "N.csv" with N = downloadedCount / 200 + 1.
    static std::string MakePackageName(int downloadedCount);
    // The package name without its last 4 characters (".csv"): the number N.
    static std::string PackageNumber(const std::string& packageName);
    // "output/N.csv", as status texts name a package.
    static std::string DisplayName(const std::string& packageName);

    // Creates the folder (one level) unless it exists already. False when it cannot be had.
    static bool EnsureDirectory(const std::string& path);

    // The working folder joined with a relative path.
    std::string PathOf(const std::string& relative) const;
    // A path inside the working folder as status texts name it: relative to the working folder,
    // with "/" between its parts ("image/20261217101010").
    std::string ShownName(const std::string& path) const;
    std::string PackagePath(const std::string& packageName) const;
    // "output", where the package files are.
    std::string PackageFolder() const;
    // The package files the folder holds ("N.csv" with N digits), in the order of N.
    std::vector<std::string> PackageNames() const;
    // The file whose lock a run holds while it writes the folder's package.
    std::string DownloadLockPath() const;
    // The absolute folder "image" that holds a folder of description pictures for each item.
    std::string DescriptionPictureRoot() const;
    std::string PictureFolder(const std::string& packageName) const;
    // The absolute folder inside "image" for the description pictures of an item that arrived at
    // the given local time.
    std::string DescriptionPictureFolder(const std::tm& arrival) const;
    // Creates the folder of one item's description pictures: the stamp of its arrival, or, when
    // an item of the same second has it, the stamp with "_2", "_3" … Returns its path (the plain
    // stamp's when no folder could be created).
    std::string CreateDescriptionPictureFolder(const std::tm& arrival) const;
    // Removes what a run cut short left of the pictures it was fetching into the package's
    // picture folder.
    void RemoveUnfinishedPictures(const std::string& packageName) const;
    // "moban.csv" of the working folder when it exists, else the application's default.
    std::string TemplatePath() const;
    // "banned-words.txt" of the working folder when it exists, else the one the application
    // brings beside its default template; empty when there is neither.
    std::string BannedWordsPath() const;

    // Makes sure "output", "moban" and "image" exist. Returns 1 when all three do.
    int PrepareFolders() const;
    // Begins the package as a byte copy of the template unless it exists already (an existing
    // package is never overwritten); the copy is made whole beside the package and then renamed.
    // Returns 1 when the package exists afterwards.
    int CopyTemplate(const std::string& packageName) const;

private:
    std::string m_base;
    std::string m_defaultTemplate;
};
