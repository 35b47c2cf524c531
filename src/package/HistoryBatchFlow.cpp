#include "HistoryBatchFlow.h"

#include "HistoryBatchView.h"
#include "batch/ArchivePageFetch.h"
#include "batch/BatchList.h"
#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/MarkerSearch.h"
#include "extract/PageFetcher.h"
#include "package/DownloadSlot.h"
#include "platform/CodePage.h"
#include "platform/Timing.h"

#include <filesystem>

HistoryBatchFlow::HistoryBatchFlow(ItemDownloadContext context, PackageLayout layout,
                                   HistoryBatchView& view, QObject* parent)
    : QObject(parent), m_context(context), m_view(view),
      m_writer(PackageWriter::ArchivedItems, std::move(layout)), m_worker(context.Transfers)
{
    m_nextItem.setSingleShot(true);
    connect(&m_nextItem, &QTimer::timeout, this, &HistoryBatchFlow::FetchItemPage);
}

HistoryBatchFlow::~HistoryBatchFlow() = default;

void HistoryBatchFlow::OnInitDialog()
{
    m_view.ShowFirstStatus(CodePage::Utf8ToGbk("点下载按扭直接开始下载!"));
    m_view.ShowSecondStatus({});
}

void HistoryBatchFlow::SetRunTarget(int startIndex, bool singleItem)
{
    m_target = RunTarget{startIndex, singleItem};
}

// Step A: the package is prepared afresh, then the single item or the batch begins.
void HistoryBatchFlow::OnDownload()
{
    if (m_runActive || RefusedForOtherDownload())
        return;
    AbandonItem();
    m_run = m_target;
    m_runStarted = true;
    ResumeRun();
    m_writer.StartRun();
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("保存文件名:") + m_writer.PackageName());
    m_view.ShowFirstStatus(CodePage::Utf8ToGbk("请稍候...!"));
    if (m_run.SingleItem) {
        StartSingleItem();
        m_view.EnableSkip(false);
        return;
    }
    // A single item run before has disabled it; a batch needs it.
    m_view.EnableSkip(true);
    NextBatchEntry();
}

// Step B.
void HistoryBatchFlow::StartSingleItem()
{
    if (m_run.StartIndex < 0 ||
        static_cast<std::size_t>(m_run.StartIndex) >= m_context.Batch.Size()) {
        EndBatch();
        return;
    }
    TakeEntry(m_run.StartIndex);
    FetchItemPage();
}

// Step C: the scan starts at the head every time. Entries passed over in this run are at
// PassedOver and taken ones end at Downloaded, so it reaches the next untouched entry.
void HistoryBatchFlow::NextBatchEntry()
{
    if (m_run.SingleItem) {
        EndBatch();
        return;
    }
    BatchList& batch = m_context.Batch;
    for (std::size_t index = 0; index < batch.Size(); ++index) {
        BatchEntry& entry = batch.At(index);
        if (entry.State != BatchEntry::NotDownloaded)
            continue;
        if (PassesOver(entry)) {
            entry.State = BatchEntry::PassedOver;
            continue;
        }
        TakeEntry(static_cast<int>(index));
        m_nextItem.start(m_context.Waits.Interval(NextItemWait));
        return;
    }
    m_currentEntry = {};
    EndBatch();
}

bool HistoryBatchFlow::PassesOver(const BatchEntry& entry) const
{
    const std::string keyword = m_view.Keyword();
    if (!keyword.empty() && !MarkerSearch::Contains(entry.Title, keyword))
        return true;
    return m_view.OnlyNotDownloaded() && m_context.Batch.HasDownloadedTitle(entry.Title);
}

void HistoryBatchFlow::TakeEntry(int index)
{
    BatchList& batch = m_context.Batch;
    const BatchEntry& entry = batch.At(index);
    m_currentEntry = batch.RefTo(index);
    m_itemTitle = entry.Title;
    m_context.Record.TitleOverride = m_itemTitle;
    m_key = ArchiveKey::Split(entry.Address);
    m_itemAddress = m_key.ItemAddress(m_context.Market);
    m_view.ShowFirstStatus(CodePage::Utf8ToGbk("正在下载") + m_itemTitle);
}

void HistoryBatchFlow::EndBatch()
{
    m_view.ShowMessage(CodePage::Utf8ToGbk("下载完成!"));
    EndRun();
}

void HistoryBatchFlow::EndRun()
{
    ReleaseBatch();
    RunStands();
    emit RunEnded();
}

void HistoryBatchFlow::RunStands()
{
    SetRunActive(false);
}

void HistoryBatchFlow::SetRunActive(bool active)
{
    m_runActive = active;
    if (active)
        m_context.Slot.Take(this);
    else
        m_context.Slot.Release(this);
    m_view.EnableDownload(!active);
}

// A run starts or goes on: it fills the item record, and the batch list stays as it is.
void HistoryBatchFlow::ResumeRun()
{
    SetRunActive(true);
    m_context.Batch.SetInRun(true);
    m_holdsBatch = true;
}

void HistoryBatchFlow::ReleaseBatch()
{
    if (m_holdsBatch)
        m_context.Batch.SetInRun(false);
    m_holdsBatch = false;
}

// The item download fills the same item record: while its run goes on, this one waits.
bool HistoryBatchFlow::RefusedForOtherDownload()
{
    if (!m_context.Slot.HeldByOther(this))
        return false;
    m_view.ShowMessage(CodePage::Utf8ToGbk(DownloadSlot::BusyText));
    return true;
}

// Step D: nothing of the item before may stand in for what this page lacks.
void HistoryBatchFlow::FetchItemPage()
{
    AbandonItem();
    ItemRecord& record = m_context.Record;
    record.CategoryId.clear();
    record.Price.clear();
    record.Location.clear();
    record.PictureName.clear();
    record.DescriptionHtml.clear();
    record.AttributeBlock.clear();
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    m_worker.Run(
        [&network, &waits, url = m_itemAddress](const CancelFlag& cancel) {
            FetchedPage page;
            page.Found =
                ArchivePageFetch::FetchArchivePage(network, waits, url, page.PageText, cancel);
            return page;
        },
        [this](FetchedPage& page) { OnItemPageFetched(page); });
}

void HistoryBatchFlow::OnItemPageFetched(FetchedPage& page)
{
    if (!page.Found) {
        m_view.ShowSecondStatus(
            CodePage::Utf8ToGbk("打开历史宝贝失败,请点重新下载此宝贝或跳过此宝贝"));
        ItemStands(ItemOutcome::NotOpened);
        return;
    }
    ItemRecord& record = m_context.Record;
    record.PageText = std::move(page.PageText);
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("打开历史宝贝成功"));
    CItemPageParser::ExtractArchivedFields(record,
                                           [this](ItemRecord& item) { FindMainPicture(item); });
    DownloadMainPicture();
}

// Step E, the part that needs no transfer: the picture's address and name from the key.
void HistoryBatchFlow::FindMainPicture(ItemRecord& record)
{
    m_pictureAddress.clear();
    if (!m_key.PicturePath.empty())
        m_key.Picture(m_context.Market, m_pictureAddress, record.PictureName);
}

void HistoryBatchFlow::DownloadMainPicture()
{
    const ItemRecord& record = m_context.Record;
    if (record.PictureName.empty()) {
        AppendItemRow();
        return;
    }
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("开始下载宝贝图片"));
    m_mainPicture =
        MainPictureFile::Locate(m_writer.Layout(), m_writer.PackageName(), record.PictureName);
    m_mainPictureWasStored = m_mainPicture.IsStored();
    if (m_pictureAddress.empty() || m_mainPicture.DownloadPath.empty()) {
        OnMainPictureDone(false);
        return;
    }
    m_mainPicture.PrepareFolder();
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    m_worker.Run(
        [&network, &waits, url = m_pictureAddress,
         path = m_mainPicture.DownloadPath](const CancelFlag& cancel) {
            return PageFetcher::DownloadToFile(network, waits, url, path, cancel) == 1;
        },
        [this](bool downloaded) { OnMainPictureDone(downloaded); });
}

// The row names the picture only when it is stored; the writer tells the seller otherwise.
void HistoryBatchFlow::OnMainPictureDone(bool downloaded)
{
    const bool stored = downloaded && m_mainPicture.StoreAsTbi();
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk(stored ? "下载宝贝图片成功" : "下载宝贝图片失败"));
    AppendItemRow();
}

// The row is written whatever the category: without attributes, a missing template loses
// nothing. Then the next entry of a batch.
void HistoryBatchFlow::AppendItemRow()
{
    ItemRecord& record = m_context.Record;
    const AppendItemResult result =
        m_writer.AppendItemRow({record, m_context.Settings, m_context.Market, m_context.Properties},
                               record.CategoryId, m_itemAddress);
    m_view.ShowSecondStatus(result.StatusText);
    if (!result.RowSaved) {
        // The picture of an item that has no row is nobody's, unless an earlier item stored it.
        std::error_code ignored;
        if (!m_mainPictureWasStored && !m_mainPicture.TbiPath.empty())
            std::filesystem::remove(m_mainPicture.TbiPath, ignored);
        ItemStands(ItemOutcome::RowFailed);
        return;
    }
    if (BatchEntry* entry = m_context.Batch.Find(m_currentEntry))
        entry->State = result.EntryState;
    emit ItemEnded(ItemOutcome::Saved);
    if (m_run.SingleItem) {
        EndRun();
        return;
    }
    NextBatchEntry();
}

void HistoryBatchFlow::ItemStands(ItemOutcome outcome)
{
    RunStands();
    emit ItemEnded(outcome);
}

void HistoryBatchFlow::OnRedoItem()
{
    if (!m_runStarted || RefusedForOtherDownload())
        return;
    m_view.ShowSecondStatus(m_itemAddress);
    ResumeRun();
    FetchItemPage();
}

void HistoryBatchFlow::OnSkipItem()
{
    if (!m_runStarted || RefusedForOtherDownload())
        return;
    ResumeRun();
    AbandonItem();
    if (BatchEntry* entry = m_context.Batch.Find(m_currentEntry))
        entry->State = BatchEntry::PassedOver;
    NextBatchEntry();
}

void HistoryBatchFlow::OnOpenFolder()
{
    m_view.OpenFolder(m_writer.Layout().PathOf("output"));
}

// Step F.
void HistoryBatchFlow::OnDestroy()
{
    AbandonItem();
    m_context.Slot.Release(this);
    ReleaseBatch();
    emit MarkDownloaded();
    m_context.Batch.ResetPassedOver();
}

void HistoryBatchFlow::AbandonItem()
{
    m_nextItem.stop();
    m_worker.Abandon();
}
