#pragma once

#include "PackageEntry.h"
#include "PackageLayout.h"

#include <set>
#include <string>
#include <vector>

// A row of the data package by its file and its number in the file: "1.csv:3".
struct PackageRowRef
{
    std::string File;
    int Row{0};

    // Reads "N.csv:ROW". False when text is not of that form.
    static bool Parse(const std::string& text, PackageRowRef& ref);
    std::string Name() const;
    bool operator<(const PackageRowRef& other) const;
};

// Takes rows out of a working folder's data package as the listing tool would never have seen
// them: each package file is written anew beside itself and renamed, so a file is either the old
// or the new one; the template's lines stay as they are. Then the main pictures and the folders
// of description pictures that no remaining row shows are removed. The download logs keep their
// entries. Nothing is taken out while a download writes into the folder.
class PackageRowRemoval
{
public:
    enum class Outcome
    {
        Removed,
        FolderBusy, // a download holds the folder's package
        NoSuchRow,  // a row named does not exist: nothing was taken out
        NotWritten, // a package file could not be written anew; it holds all its rows still
    };

    struct Result
    {
        Outcome Status{Outcome::Removed};
        std::vector<std::string> Named; // the rows that do not exist, or the files not written
        int Rows{0};                    // rows taken out
        int Pictures{0};                // main pictures and description picture folders removed
    };

    explicit PackageRowRemoval(PackageLayout layout);

    // Each row named once or more is taken out once.
    Result Remove(const std::vector<PackageRowRef>& rows) const;

    // "正在下载宝贝,请等下载完成后再删除!", GBK.
    static std::string FolderBusyText();

private:
    int RemoveUnusedPictures(const std::vector<PackageEntry>& entries,
                             const std::set<PackageRowRef>& removed) const;

    PackageLayout m_layout;
};
