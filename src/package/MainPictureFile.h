#pragma once

#include <string>

class PackageLayout;

// Where an item's main picture is stored: downloaded under its own (safe) name into the picture
// folder of the package that receives the row, then renamed to its stem + ".tbi", the name row
// column 36 refers to. For the package 1.csv and the picture T1x.jpg: output/1/T1x.tbi.
struct MainPictureFile
{
    std::string SafeName;     // GBK: the picture name as one safe component; column 36 uses it
    std::string Folder;       // the package's picture folder, output/N
    std::string DownloadPath; // where the download goes; empty for an empty name
    std::string TbiPath;      // the stored picture; empty for an empty name
    bool StoredBefore{false}; // by an earlier item of the package, when it was located

    static MainPictureFile Locate(const PackageLayout& layout, const std::string& packageName,
                                  const std::string& pictureName);

    // The name without its last 4 characters (the extension with its dot, for a 3-letter
    // extension: "x.jpeg" gives "x.").
    static std::string Stem(const std::string& name);

    // Creates the picture folder when missing. Returns 1 when it exists.
    int PrepareFolder() const;

    // Renames the download to the ".tbi" name. When the ".tbi" exists already (the same picture
    // stored before in this package) the fresh download is removed instead. Returns 1 when the
    // ".tbi" file is there afterwards.
    int StoreAsTbi() const;

    bool IsStored() const;

    // The picture of an item that got no row is nobody's: the stored picture goes, unless an
    // earlier item of the package had stored the same one.
    void DiscardUnlessStoredBefore() const;
};
