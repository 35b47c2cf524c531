#pragma once

#include "PackageFileRewrite.h"
#include "PackageLayout.h"
#include "PackageRowRemoval.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PackageEditPlan;

// A row the caller names, with the digest of its text as the caller read it
// (PackageEntry::Digest): a row whose text is no longer that one is not changed. Without a
// digest the row is taken as it stands when the change is made.
struct PackageRowPick
{
    PackageRowRef Row;
    std::optional<std::size_t> Digest;
};

// How the prices of rows change: by a whole percentage of each price, rounded as the seller's
// markup rounds, or to one price for all of them. The stock-keeping combination prices of a row
// follow its price by the markup's rule.
struct PriceChange
{
    enum class Kind
    {
        Percent,
        Fixed,
    };

    Kind How{Kind::Percent};
    int Percent{0};    // Percent: from PriceMarkup::LowestPercent to HighestPercent
    std::string Price; // Fixed: digits with at most two decimals ("59.90", "128")

    static PriceChange ByPercent(int percent);
    static PriceChange To(std::string price);
};

// Changes titles and prices of a working folder's data package in place, as the seller asks for
// them in "查看数据包" or on the command line. Only the fields named change: every other byte of
// every row and the template's lines stay exactly as they were. A change takes the folder's lock,
// settles a pending row first, checks everything it was asked before it writes anything, writes
// each changed file beside itself and renames it, and leaves every file as it was when any part
// of it cannot be done.
//
// Titles come in as UTF-8 (the window's and the terminal's text) and go into the package as GBK;
// a character GBK cannot hold is refused, never written as "?". The texts of FieldChange are GBK,
// as those of PackageEntry.
//
// With UndoFiles::Keep the files as they were before the last change stay beside the package
// (".N.csv.before" in "output") until the next change, Undo or Forget; the object's end forgets
// them too. Whatever a killed owner left there is removed at the next change.
class PackageRowEdit
{
public:
    enum class Outcome
    {
        Changed,       // everything asked was done (perhaps nothing needed changing)
        FolderBusy,    // a download holds the folder's package
        NoSuchRow,     // Named: the rows that do not exist
        RowNotWhole,   // Named: rows cut short or without their fields, which are not changed
        RowChanged,    // Named: rows that differ from what the caller read; for Undo: the files
                       // changed since the change that is to be taken back
        TitleRefused,  // Named: the character GBK cannot hold, a TAB or line break (as "\t",
                       // "\n", "\r"), "" for an empty text to find, or the row whose title
                       // would be empty; a byte of broken UTF-8 as "\xNN"
        PriceRefused,  // Named: the percentage ("2000%") or the price that is no price, or the
                       // row whose prices are not GBK text
        NotWritten,    // Named: the file that could not be written; all files are as they were
        NothingToUndo, // no change is kept to take back
    };

    // One row's field before and after the change (the title, or the price for a price change).
    struct FieldChange
    {
        PackageRowRef Row;
        std::string Before; // GBK
        std::string After;  // GBK
    };

    struct Result
    {
        Outcome Status{Outcome::Changed};
        std::vector<std::string> Named;
        std::vector<FieldChange> Changes; // the rows that changed, or would change for a plan
    };

    enum class UndoFiles
    {
        Keep, // the window: the last change can be taken back
        None, // the command line
    };

    PackageRowEdit(PackageLayout layout, UndoFiles undo);
    ~PackageRowEdit();
    PackageRowEdit(const PackageRowEdit&) = delete;
    PackageRowEdit& operator=(const PackageRowEdit&) = delete;

    // Gives one row the title (UTF-8).
    Result SetTitle(const PackageRowPick& row, const std::string& title);

    // What Replace would change, without the lock and without changing anything: the window
    // tells the seller how many titles will change before it asks for the change.
    Result PlanReplace(const std::string& find, const std::string& replacement,
                       const std::vector<PackageRowPick>& rows) const;
    // Replaces every occurrence of find (UTF-8) in the titles of the rows, or of every row of the
    // package when rows is empty, with replacement (UTF-8).
    Result Replace(const std::string& find, const std::string& replacement,
                   const std::vector<PackageRowPick>& rows);

    // Changes the prices of the rows and their combination prices. A price that is no plain
    // decimal number ("12.00-15.00") stays as it is under a percentage.
    Result SetPrices(const PriceChange& change, const std::vector<PackageRowPick>& rows);

    // Whether a change is kept that Undo can take back.
    bool CanUndo() const;
    // Puts the files of the last change back as they were, all of them or none: refused with
    // RowChanged when any of them is no longer exactly what the change wrote (a download added a
    // row since), and with FolderBusy while a download holds the folder.
    Result Undo();
    // The owner is done with the last change: the files kept for it go.
    void Forget();

    // "正在下载宝贝,请等下载完成后再修改!", GBK.
    static std::string FolderBusyText();
    // "数据包已经改变,请重新选择要修改的宝贝", GBK.
    static std::string RowChangedText();

private:
    // Makes the change the plan finds, the plan made under the folder's lock.
    Result Change(const std::function<PackageEditPlan()>& plan);

    PackageLayout m_layout;
    UndoFiles m_undo;
    std::vector<WrittenFile> m_kept; // the files of the last change, their old bytes beside them
};
