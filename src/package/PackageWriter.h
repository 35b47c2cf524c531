#pragma once

#include "PackageLayout.h"
#include "PackageRowAppender.h"
#include "PackageRowBuilder.h"
#include "RowJournal.h"
#include "batch/BatchList.h"
#include "batch/DownloadLog.h"
#include "extract/RowLimits.h"
#include "platform/FolderLock.h"

#include <optional>
#include <string>

struct ItemRecord;
struct MarketSettings;
struct PropertyState;
struct PublishSettings;

// What a row is read from: the shared item record, the settings and the property caches.
struct ItemRowSources
{
    ItemRecord& Record;
    const PublishSettings& Settings;
    const MarketSettings& Market;
    PropertyState& Properties;
};

// The values of an item's row as its record gives them, and whether they fit into a row.
struct CollectedRowValues
{
    ItemRowValues Values;
    std::string SkuTotal; // the combinations' quantity total, which no column holds
    RowLimits::Fit Fit{RowLimits::Fit::Fits};
};

// What became of a row, for the dialog to show and to act on.
struct AppendItemResult
{
    bool RowSaved{false};         // the row is on disk
    bool CategoryExcluded{false}; // the item's category keeps it out of the package
    // The state the item's batch entry takes; none: it stays as it is.
    std::optional<EntryState> NewEntryState;
    bool WriteFailed{false}; // the package cannot be written here: no later row can be
    std::string CsvName;     // "output/N.csv", the package meant to receive the row
    std::string StatusText;  // GBK, for the status line; empty when there is nothing to say
};

// The data package writer of one download dialog: numbers the CSV files, builds each item's row,
// appends it to the current file, logs the item and advances the count. The live-item writer
// (item download) and the archived-item writer (history batch) differ in where the price comes
// from, which columns stay empty, whether the category filter applies and which log they keep.
class PackageWriter
{
public:
    enum Variant
    {
        LiveItems,
        ArchivedItems
    };

    PackageWriter(Variant variant, PackageLayout layout,
                  PackageRowAppender appender = PackageRowAppender());

    static constexpr int FolderBusy = -1;

    // The start of a run: the work folders, the folder's package taken for this run, what an
    // earlier run cut short put right, the count of entries in both download logs, the package
    // name, and the template copied to the package unless it exists. Returns 1 when the package
    // file exists afterwards, and FolderBusy, with nothing touched, while another process
    // downloads into the folder (FolderBusyText says so).
    int StartRun();
    // The folder's package is free for others again.
    void EndRun();
    // "另一个程序正在这个文件夹下载宝贝,请等它完成!", GBK.
    static std::string FolderBusyText();
    // "下载失败,无法写入" and what could not be written (GBK).
    static std::string CannotWriteText(const std::string& what);

    // Builds and writes the current item's row. categoryId is a copy of the record's category;
    // itemAddress is what the log records. A row that is not on disk is not logged and does not
    // advance the count. The row reaches the disk before its log entry does, so the log never
    // names an item whose row is missing; a row whose entry cannot be written is taken back.
    AppendItemResult AppendItemRow(ItemRowSources sources, std::string categoryId,
                                   const std::string& itemAddress);

    // The row values of an item, the stored main picture's name aside (the writer knows it): a
    // live item's category is used up by its row, so the record's CategoryId is emptied.
    // kelvo-cli extract shows what a download would write.
    static CollectedRowValues CollectRowValues(Variant variant, ItemRowSources sources,
                                               std::string categoryId);

    int DownloadedCount() const { return m_downloadedCount; }
    const std::string& PackageName() const { return m_packageName; }
    const PackageLayout& Layout() const { return m_layout; }

private:
    std::string BuildRowText(ItemRowSources& sources, const std::string& categoryId,
                             ItemRowValues& values, std::string& rowText) const;
    std::string StoredPictureName(const ItemRecord& record) const;
    std::string FailureText(PackageRowAppender::Outcome outcome) const;
    void AdvanceCount();
    int SettlePackage();
    PackageRowAppender::Outcome WriteRow(const std::string& rowText);
    void RepairAfterCrash();

    Variant m_variant;
    PackageLayout m_layout;
    DownloadLog m_log;
    RowJournal m_journal;
    FolderLock m_folderLock;
    PackageRowAppender m_appender;
    int m_downloadedCount{0};
    int m_packageNumber{0};   // N of the package receiving rows; 0 before the first run
    int m_rowsInPackage{0};   // rows the package N holds
    bool m_rowPending{false}; // a row without its log entry that could not be taken back
    std::string m_packageName;
};
