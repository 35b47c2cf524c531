#pragma once

#include "batch/BatchList.h"
#include "flow/RunScope.h"
#include "package/ItemDownloadContext.h"
#include "package/PackageWriter.h"

#include <QObject>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class DownloadRunView;

// One download run of a download dialog, whichever items it downloads: what "下载" runs (a
// target handed over while a run goes on waits until the run stands), the slot that lets one
// download at a time fill the shared item record, the batch list held from the start to the end
// of a run, a single item or the batch entries in turn under the keyword and the passed-over
// rule, the progress, redo, skip, the output folder, the close step and the downloaded marks, and
// the running item's own title.
//
// A download adds its item step: start the item the run took, start it again, abandon it. The
// step writes the item's row through WriteItemRow and then lets the run go on or stand.
class DownloadRun : public QObject
{
    Q_OBJECT

public:
    enum class ItemOutcome
    {
        Saved,            // the row is in the package
        RowFailed,        // the row could not be written
        CategoryExcluded, // a category that never goes into the package; the run waits here
        NotOpened,        // the page or description could not be had; the run waits here
        NotAnItem,        // an address this download never loads; passed over, the run goes on
        NotStored,        // the package cannot be written here; the run waits here
    };
    Q_ENUM(ItemOutcome)

    ~DownloadRun() override;

    // The window has opened: the opening status texts.
    void OnInitDialog();
    // Remembers what the next "下载" downloads; starts nothing. startIndex: the batch entry of a
    // single item or where a batch starts, -1 for the address handed over.
    void SetRunTarget(int startIndex, RunScope scope, const std::string& address = {});

    void OnDownload();
    void OnRedoItem();
    void OnSkipItem();
    void OnOpenFolder();
    // The window goes: the item's transfers are cancelled, the list dialog is told, passed-over
    // entries are back to not downloaded.
    void OnDestroy();

signals:
    void ItemEnded(DownloadRun::ItemOutcome outcome);
    // A single item's row is written, or a batch has passed the end of the list.
    void RunEnded();
    // The downloaded entries of the batch list may be marked in the list dialog.
    void MarkDownloaded();
    // Another process downloads into the folder: nothing started, and the seller was told.
    void FolderBusy();

protected:
    // What "下载" runs: a batch entry (StartIndex) or an address, alone or the whole batch.
    struct RunTarget
    {
        int StartIndex{-1};
        RunScope Scope{RunScope::Batch};
        std::string Address;
    };

    // The item under way: its batch entry (none for an address handed over), its own title (empty
    // until its page gives one) and the address its entry or the caller gave.
    struct RunItem
    {
        BatchEntryRef Entry;
        std::string Title;
        std::string Address;
    };

    DownloadRun(ItemDownloadContext context, PackageWriter::Variant variant, PackageLayout layout,
                DownloadRunView& view, QObject* parent);

    // Whether "下载" may start the target; the seller may be asked.
    virtual bool MayStart(const RunTarget& target);
    // Whether a batch passes over an entry whose title holds the keyword.
    virtual bool PassesOver(const BatchEntry& entry) const;
    // Whether the download never loads the address (it is no item page of the marketplace).
    virtual bool NotAnItem(const std::string& address) const;
    // The run took Item(): its road begins.
    virtual void StartItem() = 0;
    // "重新下载此宝贝": the road of Item() begins again.
    virtual void RedoItem() = 0;
    // Whatever still works for the item is dropped.
    virtual void AbandonItem() = 0;

    bool SingleItem() const { return m_run.Scope == RunScope::SingleItem; }
    // The batch entries the run takes after Item() as things stand, at most count of them in the
    // order it takes them, for a step that gets ready for them; none for a single item or at the
    // end of the list. The seller may still change the keyword meanwhile: they are only a guess.
    std::vector<const BatchEntry*> EntriesAfterItem(std::size_t count) const;
    const RunItem& Item() const { return m_item; }
    void SetItemTitle(std::string title) { m_item.Title = std::move(title); }

    // Writes the row of Item() under its own title, whatever a browser window put into the record
    // meanwhile, and marks its entry.
    AppendItemResult WriteItemRow(const std::string& categoryId, const std::string& itemAddress);
    // The item has ended: the next entry of a batch, or the end of the run.
    void GoOn(ItemOutcome outcome);
    // The run waits at the item for redo or skip.
    void Stand(ItemOutcome outcome);

    ItemDownloadContext m_context;
    PackageWriter m_writer;

private:
    bool TakeFolder();
    void StartSingleItem();
    void NextBatchEntry();
    bool Filtered(const BatchEntry& entry, const std::string& keyword) const;
    bool Takes(const BatchEntry& entry, const std::string& keyword) const;
    bool PassedOverAsNoItem(const std::string& address);
    void ShowNotAnItem();
    void TakeEntry(std::size_t index);
    void EndBatch();
    void EndRun();
    void RunStands();
    void ResumeRun();
    void ReleaseBatch();
    void SetRunActive(bool active);
    bool RefusedForOtherDownload();
    std::string TargetText(const RunTarget& target) const;
    void ShowProgress();

    DownloadRunView& m_view;
    RunTarget m_target;                       // what the next "下载" runs
    std::optional<RunTarget> m_pendingTarget; // handed over while the run went on
    RunTarget m_run;                          // what the run under way runs
    RunItem m_item;
    std::size_t m_listPosition{0}; // where the batch scan goes on
    bool m_runStarted{false};
    bool m_runActive{false};  // an item is under way: not ended, not waiting for redo or skip
    bool m_holdsBatch{false}; // this run keeps the batch list from being replaced
    int m_rowsWritten{0};     // rows this run wrote
};
