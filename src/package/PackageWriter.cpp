#include "PackageWriter.h"

#include "MainPictureFile.h"
#include "PackageLines.h"
#include "PendingRow.h"
#include "batch/DownloadedAddresses.h"
#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "platform/ByteFile.h"
#include "platform/CodePage.h"
#include "platform/MarketSettings.h"
#include "platform/SafeFileName.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// The status texts of a row, in GBK.
std::string PackageText(const std::string& csvName)
{
    return csvName + CodePage::Utf8ToGbk("数据包");
}

std::string SavedToText(const std::string& csvName)
{
    return CodePage::Utf8ToGbk("下载成功并保存到") + PackageText(csvName);
}

std::string NoTemplateText(const std::string& csvName)
{
    return CodePage::Utf8ToGbk("下载失败,找不到moban.csv,无法建立") + PackageText(csvName);
}

std::string NoMemoryText(const std::string& csvName)
{
    return CodePage::Utf8ToGbk("下载失败,内存不足,无法写入") + PackageText(csvName);
}

std::string PictureFailedText()
{
    return CodePage::Utf8ToGbk(",宝贝图片下载失败");
}

std::string TooManyCombinationsText()
{
    return CodePage::Utf8ToGbk("宝贝属性组合超过") + std::to_string(RowLimits::MaxSkuCombinations) +
           CodePage::Utf8ToGbk("个,没有保存");
}

std::string TooLargeText()
{
    return CodePage::Utf8ToGbk("宝贝资料超过") + std::to_string(RowLimits::MaxRowBytes >> 20) +
           CodePage::Utf8ToGbk("MB,没有保存");
}

std::string LogFor(PackageWriter::Variant variant)
{
    return variant == PackageWriter::LiveItems ? DownloadedAddresses::LiveItemsLog
                                               : DownloadedAddresses::ArchivedItemsLog;
}

} // namespace

PackageWriter::PackageWriter(Variant variant, PackageLayout layout, PackageRowAppender appender)
    : m_variant(variant), m_layout(std::move(layout)), m_log(m_layout.PathOf(LogFor(variant))),
      m_journal(m_layout.PathOf(PendingRow::JournalFile)),
      m_folderLock(m_layout.DownloadLockPath()), m_appender(std::move(appender)),
      m_packageName(PackageLayout::MakePackageName(0))
{
}

int PackageWriter::StartRun()
{
    m_layout.PrepareFolders();
    if (!m_folderLock.Take())
        return FolderBusy;
    RepairAfterCrash();
    m_downloadedCount =
        DownloadLog(m_layout.PathOf(DownloadedAddresses::ArchivedItemsLog)).CountDownloadHistory() +
        DownloadLog(m_layout.PathOf(DownloadedAddresses::LiveItemsLog)).CountEntries();
    m_packageNumber = 0;
    const int settled = SettlePackage();
    m_layout.RemoveUnfinishedPictures(m_packageName);
    return settled;
}

void PackageWriter::EndRun()
{
    m_folderLock.Release();
}

std::string PackageWriter::FolderBusyText()
{
    return CodePage::Utf8ToGbk("另一个程序正在这个文件夹下载宝贝,请等它完成!");
}

// A run that was cut short may have left part of a log entry, or a whole row whose log entry
// never came: both are taken back, so the item counts as not downloaded and comes again. A row
// that stays pending keeps every later row out: its note must not be overwritten.
void PackageWriter::RepairAfterCrash()
{
    m_rowPending = !PendingRow(m_layout).Settle();
}

// The note goes down first, then the row, then the log entry: wherever a run stops, the next
// one can tell a finished row from one whose entry is missing.
PackageRowAppender::Outcome PackageWriter::WriteRow(const std::string& rowText)
{
    const std::string package = m_layout.PackagePath(m_packageName);
    const std::int64_t sizeBefore = ByteFile::Size(package);
    const std::int64_t logSize = std::max<std::int64_t>(ByteFile::Size(m_log.Path()), 0);
    if (m_rowPending)
        return PackageRowAppender::NotWritable;
    if (sizeBefore >= 0 &&
        !m_journal.Begin({m_packageName, sizeBefore, LogFor(m_variant), logSize}))
        return PackageRowAppender::NotWritable;
    return m_appender.AppendRowToPackage(package, rowText);
}

AppendItemResult PackageWriter::AppendItemRow(ItemRowSources sources, std::string categoryId,
                                              const std::string& itemAddress)
{
    AppendItemResult result;
    if (m_variant == LiveItems && !PackageRowBuilder::AcceptsCategory(categoryId)) {
        result.CategoryExcluded = true;
        return result;
    }
    const bool pictureWanted = !sources.Record.PictureName.empty();
    ItemRowValues values;
    std::string rowText;
    result.CsvName = PackageLayout::DisplayName(m_packageName);
    result.StatusText = BuildRowText(sources, categoryId, values, rowText);
    if (!result.StatusText.empty())
        return result;
    const auto outcome = WriteRow(rowText);
    if (outcome != PackageRowAppender::Written) {
        m_journal.End();
        result.StatusText = FailureText(outcome);
        result.WriteFailed =
            outcome == PackageRowAppender::NotWritable || outcome == PackageRowAppender::NoPackage;
        return result;
    }
    // A row stays in the package only together with its log entry: otherwise the next run would
    // write the item a second time.
    if (!m_log.LogDownloadedAddress(itemAddress)) {
        RepairAfterCrash();
        result.StatusText = CannotWriteText(LogFor(m_variant));
        result.WriteFailed = true;
        return result;
    }
    m_journal.End();
    result.RowSaved = true;
    result.NewEntryState = EntryState::Downloaded;
    result.StatusText = SavedToText(result.CsvName);
    if (pictureWanted && values.PictureName.empty())
        result.StatusText += PictureFailedText();
    AdvanceCount();
    return result;
}

// A row is built only as far as it fits: an item whose strings would pass the size of a row is
// kept out, and so is one that finds no memory for them; the status line says it was not saved.
std::string PackageWriter::BuildRowText(ItemRowSources& sources, const std::string& categoryId,
                                        ItemRowValues& values, std::string& rowText) const
{
    try {
        CollectedRowValues collected = CollectRowValues(m_variant, sources, categoryId);
        values = std::move(collected.Values);
        values.PictureName = StoredPictureName(sources.Record);
        const RowLimits::Fit fit = collected.Fit;
        if (fit == RowLimits::Fit::TooManyCombinations)
            return TooManyCombinationsText();
        rowText = PackageRowBuilder::BuildRow(values, sources.Settings);
        if (fit == RowLimits::Fit::TooLarge || rowText.size() > RowLimits::MaxRowBytes)
            return TooLargeText();
        return {};
    } catch (const std::bad_alloc&) {
        return FailureText(PackageRowAppender::NoBuffer);
    }
}

CollectedRowValues PackageWriter::CollectRowValues(Variant variant, ItemRowSources sources,
                                                   std::string categoryId)
{
    ItemRecord& record = sources.Record;
    CollectedRowValues collected;
    ItemRowValues& values = collected.Values;
    values.Title = CItemPageParser::GetTitle(record, sources.Settings, sources.Market);
    values.CategoryId = categoryId;
    values.Location = record.Location;
    if (variant == ArchivedItems) {
        values.Price = record.Price;
        values = PackageRowBuilder::MarkedUp(std::move(values), sources.Settings);
        return collected;
    }
    // The live item's category is used up by its row; the next item must find its own.
    record.CategoryId.clear();
    values.Price = CItemPageParser::GetPrice(record);
    values.Description = record.DescriptionHtml;
    PropertyStrings strings = CItemPageParser::BuildPropertyStrings(
        categoryId, record, sources.Settings, sources.Properties);
    values.PropertyIds = std::move(strings.Attributes.PropertyIds);
    values.InputPropertyValues = std::move(strings.Attributes.InputPropertyValues);
    values.InputPropertyIds = std::move(strings.Attributes.InputPropertyIds);
    values.SkuString = std::move(strings.SkuString);
    values.PropertyAliases = std::move(strings.PropertyAliases);
    collected.SkuTotal = std::move(strings.SkuTotal);
    collected.Fit = strings.Fit;
    values = PackageRowBuilder::MarkedUp(std::move(values), sources.Settings);
    return collected;
}

std::string PackageWriter::StoredPictureName(const ItemRecord& record) const
{
    if (record.PictureName.empty())
        return {};
    const auto picture = MainPictureFile::Locate(m_layout, m_packageName, record.PictureName);
    return picture.IsStored() ? picture.SafeName : std::string();
}

std::string PackageWriter::FailureText(PackageRowAppender::Outcome outcome) const
{
    const std::string csvName = PackageLayout::DisplayName(m_packageName);
    if (outcome == PackageRowAppender::NoBuffer)
        return NoMemoryText(csvName);
    // A package that cannot be made although its template is there is one that cannot be
    // written here.
    if (outcome == PackageRowAppender::NoPackage && !ByteFile::IsReadable(m_layout.TemplatePath()))
        return NoTemplateText(csvName);
    return CannotWriteText(PackageText(csvName));
}

std::string PackageWriter::CannotWriteText(const std::string& what)
{
    return CodePage::Utf8ToGbk("下载失败,无法写入") + what;
}

void PackageWriter::AdvanceCount()
{
    ++m_downloadedCount;
    ++m_rowsInPackage;
    SettlePackage();
}

// The package follows the count, a new one for every 200 downloads, but never takes a row beyond
// its 200th: a package that is full already (both logs count, and a folder may hold packages of
// earlier counts) hands its rows on to the next number. Returns 1 when the package exists.
int PackageWriter::SettlePackage()
{
    int number = std::max(m_packageNumber, m_downloadedCount / PackageLayout::RowsPerPackage + 1);
    if (number == m_packageNumber && m_rowsInPackage < PackageLayout::RowsPerPackage)
        return 1;
    for (;; ++number) {
        m_packageName = std::to_string(number) + ".csv";
        const std::string package = m_layout.PackagePath(m_packageName);
        ByteFile::RemoveLeftovers(package);
        m_layout.CopyTemplate(m_packageName);
        PackageRowAppender::RepairTornTail(package);
        m_rowsInPackage = PackageLines::CountRows(package);
        if (m_rowsInPackage < PackageLayout::RowsPerPackage)
            break;
    }
    m_packageNumber = number;
    return ByteFile::Size(m_layout.PackagePath(m_packageName)) >= 0 ? 1 : 0;
}
