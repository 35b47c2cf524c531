#include "DownloadRun.h"

#include "DownloadRunView.h"
#include "DownloadSlot.h"
#include "extract/ItemRecord.h"
#include "extract/MarkerSearch.h"
#include "platform/CodePage.h"

DownloadRun::DownloadRun(ItemDownloadContext context, PackageWriter::Variant variant,
                         PackageLayout layout, DownloadRunView& view, QObject* parent)
    : QObject(parent), m_context(context), m_writer(variant, std::move(layout)), m_view(view)
{
}

DownloadRun::~DownloadRun() = default;

void DownloadRun::OnInitDialog()
{
    m_view.ShowFirstStatus(CodePage::Utf8ToGbk("点下载按扭直接开始下载!"));
    m_view.ShowSecondStatus({});
    m_view.ShowBatchProgress({});
}

// A target handed over while the run goes on waits until the run stands: the item under way keeps
// its own address and title to its row.
void DownloadRun::SetRunTarget(int startIndex, RunScope scope, const std::string& address)
{
    const RunTarget target{startIndex, scope, address};
    if (m_runActive) {
        m_pendingTarget = target;
        m_view.ShowTarget(CodePage::Utf8ToGbk("当前下载停下后再下载: ") + TargetText(target));
        return;
    }
    m_target = target;
    m_view.ShowTarget(TargetText(target));
}

std::string DownloadRun::TargetText(const RunTarget& target) const
{
    const BatchList& batch = m_context.Batch;
    if (target.Scope == RunScope::Batch)
        return CodePage::Utf8ToGbk("批量下载列表中的") + std::to_string(batch.Size()) +
               CodePage::Utf8ToGbk("个宝贝");
    if (target.StartIndex >= 0 && static_cast<std::size_t>(target.StartIndex) < batch.Size()) {
        const BatchEntry& entry = batch.At(target.StartIndex);
        return CodePage::Utf8ToGbk("下载宝贝: ") + entry.Title + " " + entry.Address;
    }
    return CodePage::Utf8ToGbk("下载宝贝: ") + target.Address;
}

bool DownloadRun::MayStart(const RunTarget&)
{
    return true;
}

bool DownloadRun::PassesOver(const BatchEntry&) const
{
    return false;
}

bool DownloadRun::NotAnItem(const std::string&) const
{
    return false;
}

// An address that is no item page is never loaded: the seller is told, and it counts as not
// written.
bool DownloadRun::PassedOverAsNoItem(const std::string& address)
{
    if (!NotAnItem(address))
        return false;
    ShowNotAnItem();
    emit ItemEnded(ItemOutcome::NotAnItem);
    return true;
}

void DownloadRun::ShowNotAnItem()
{
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("不是淘宝或天猫的宝贝地址,已跳过"));
}

// Start ("下载"): the package is prepared afresh, then the single item or the batch begins.
void DownloadRun::OnDownload()
{
    if (m_runActive || RefusedForOtherDownload() || !MayStart(m_target) || !TakeFolder())
        return;
    AbandonItem();
    m_run = m_target;
    m_runStarted = true;
    m_rowsWritten = 0;
    ResumeRun();
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("保存文件名:") + m_writer.PackageName());
    m_view.ShowFirstStatus(CodePage::Utf8ToGbk("请稍候...!"));
    m_view.ShowBatchProgress({});
    if (SingleItem()) {
        StartSingleItem();
        m_view.EnableSkip(false);
        return;
    }
    // A single item run before may have disabled it; a batch needs it.
    m_view.EnableSkip(true);
    m_listPosition = 0;
    NextBatchEntry();
}

// The run writes the folder's package alone, from its start (or a redo or skip after its end) to
// its end; while another process downloads there, nothing starts.
bool DownloadRun::TakeFolder()
{
    if (m_writer.StartRun() != PackageWriter::FolderBusy)
        return true;
    m_view.ShowMessage(PackageWriter::FolderBusyText());
    emit FolderBusy();
    return false;
}

void DownloadRun::StartSingleItem()
{
    if (m_run.StartIndex < 0) {
        m_item = RunItem{{}, {}, m_run.Address};
    } else if (static_cast<std::size_t>(m_run.StartIndex) < m_context.Batch.Size()) {
        TakeEntry(m_run.StartIndex);
    } else {
        EndBatch();
        return;
    }
    if (PassedOverAsNoItem(m_item.Address)) {
        EndRun();
        return;
    }
    StartItem();
}

// The scan goes on after the entry taken last; skip starts it at the head again. Entries passed
// over in this run are at PassedOver and taken ones end at Downloaded, so either way it reaches
// the next untouched entry.
void DownloadRun::NextBatchEntry()
{
    if (SingleItem()) {
        EndBatch();
        return;
    }
    BatchList& batch = m_context.Batch;
    const std::string keyword = m_view.Keyword();
    for (; m_listPosition < batch.Size(); ++m_listPosition) {
        BatchEntry& entry = batch.At(m_listPosition);
        if (entry.State != EntryState::NotDownloaded)
            continue;
        if (Filtered(entry, keyword) || PassedOverAsNoItem(entry.Address)) {
            entry.State = EntryState::PassedOver;
            continue;
        }
        TakeEntry(m_listPosition++);
        StartItem();
        ShowProgress();
        return;
    }
    m_item = {};
    EndBatch();
}

std::vector<const BatchEntry*> DownloadRun::EntriesAfterItem(std::size_t count) const
{
    std::vector<const BatchEntry*> entries;
    if (SingleItem())
        return entries;
    const BatchList& batch = m_context.Batch;
    const std::string keyword = m_view.Keyword();
    for (std::size_t position = m_listPosition; position < batch.Size() && entries.size() < count;
         ++position)
        if (Takes(batch.At(position), keyword))
            entries.push_back(&batch.At(position));
    return entries;
}

bool DownloadRun::Takes(const BatchEntry& entry, const std::string& keyword) const
{
    return entry.State == EntryState::NotDownloaded && !Filtered(entry, keyword) &&
           !NotAnItem(entry.Address);
}

bool DownloadRun::Filtered(const BatchEntry& entry, const std::string& keyword) const
{
    return (!keyword.empty() && !MarkerSearch::Contains(entry.Title, keyword)) || PassesOver(entry);
}

void DownloadRun::TakeEntry(std::size_t index)
{
    const BatchEntry& entry = m_context.Batch.At(index);
    m_item = RunItem{m_context.Batch.RefTo(index), entry.Title, entry.Address};
}

void DownloadRun::EndBatch()
{
    ShowProgress();
    m_view.ShowReport(CodePage::Utf8ToGbk("下载完成!"));
    EndRun();
}

void DownloadRun::EndRun()
{
    m_writer.EndRun();
    ReleaseBatch();
    RunStands();
    emit RunEnded();
}

// The run has ended, or waits at an item for redo or skip: a target handed over meanwhile is
// what the next "下载" runs.
void DownloadRun::RunStands()
{
    SetRunActive(false);
    if (!m_pendingTarget)
        return;
    m_target = *m_pendingTarget;
    m_pendingTarget.reset();
    m_view.ShowTarget(TargetText(m_target));
}

// A run starts or goes on: it fills the item record, and the batch list stays as it is.
void DownloadRun::ResumeRun()
{
    SetRunActive(true);
    m_context.Batch.SetInRun(true);
    m_holdsBatch = true;
}

void DownloadRun::ReleaseBatch()
{
    if (m_holdsBatch)
        m_context.Batch.SetInRun(false);
    m_holdsBatch = false;
}

void DownloadRun::SetRunActive(bool active)
{
    m_runActive = active;
    if (active)
        m_context.Slot.Take(this);
    else
        m_context.Slot.Release(this);
    m_view.EnableDownload(!active);
}

// The other download fills the same item record: while its run goes on, this one waits.
bool DownloadRun::RefusedForOtherDownload()
{
    if (!m_context.Slot.HeldByOther(this))
        return false;
    m_view.ShowMessage(CodePage::Utf8ToGbk(DownloadSlot::BusyText));
    return true;
}

AppendItemResult DownloadRun::WriteItemRow(const std::string& categoryId,
                                           const std::string& itemAddress)
{
    ItemRecord& record = m_context.Record;
    record.TitleOverride = m_item.Title;
    const AppendItemResult result =
        m_writer.AppendItemRow({record, m_context.Settings, m_context.Market, m_context.Properties},
                               categoryId, itemAddress);
    BatchEntry* entry = m_context.Batch.Find(m_item.Entry);
    if (entry && result.NewEntryState)
        entry->State = *result.NewEntryState;
    if (result.RowSaved)
        ++m_rowsWritten;
    return result;
}

void DownloadRun::GoOn(ItemOutcome outcome)
{
    ShowProgress();
    emit ItemEnded(outcome);
    if (SingleItem()) {
        EndRun();
        return;
    }
    NextBatchEntry();
}

void DownloadRun::Stand(ItemOutcome outcome)
{
    RunStands();
    emit ItemEnded(outcome);
}

void DownloadRun::OnRedoItem()
{
    if (!m_runStarted)
        return;
    // An address that is no item page is not loaded the second time either; the seller sees why.
    if (NotAnItem(m_item.Address)) {
        ShowNotAnItem();
        return;
    }
    if (RefusedForOtherDownload() || !TakeFolder())
        return;
    ResumeRun();
    RedoItem();
}

void DownloadRun::OnSkipItem()
{
    if (!m_runStarted || RefusedForOtherDownload() || !TakeFolder())
        return;
    ResumeRun();
    AbandonItem();
    if (BatchEntry* entry = m_context.Batch.Find(m_item.Entry))
        entry->State = EntryState::PassedOver;
    m_listPosition = 0;
    NextBatchEntry();
}

void DownloadRun::OnOpenFolder()
{
    m_view.OpenFolder(m_writer.Layout().PackageFolder());
}

void DownloadRun::OnDestroy()
{
    AbandonItem();
    m_writer.EndRun();
    m_context.Slot.Release(this);
    ReleaseBatch();
    emit MarkDownloaded();
    m_context.Batch.ResetPassedOver();
}

void DownloadRun::ShowProgress()
{
    if (SingleItem())
        return;
    // What this run wrote counts as downloaded; entries downloaded before it were passed over.
    const BatchProgress progress = m_context.Batch.Progress();
    const int passedOver = progress.PassedOver + progress.Done - m_rowsWritten;
    m_view.ShowBatchProgress(CodePage::Utf8ToGbk("本批已下载") + std::to_string(m_rowsWritten) +
                             CodePage::Utf8ToGbk("个,跳过") + std::to_string(passedOver) +
                             CodePage::Utf8ToGbk("个,还剩") + std::to_string(progress.Left) +
                             CodePage::Utf8ToGbk("个"));
}
