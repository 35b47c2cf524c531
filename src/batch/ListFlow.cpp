/*
 * Carries the part of listing that does not depend on which pages are read: entries go into the
 * batch list and onto the screen together, so a row's number is its entry's index in the batch
 * list. A derived flow calls StartEmpty before a new list, hands each page it has read to
 * ListPage, and goes on or ends the list by the verdict it gets back.
 */
#include "ListFlow.h"

#include "ListFile.h"
#include "ListView.h"
#include "platform/CodePage.h"

ListFlow::ListFlow(const ListContext& context, const char* listFile, const char* downloadLog,
                   ListView& view, QObject* parent)
    : QObject(parent), m_batch(context.Batch), m_view(view), m_folder(context.Folder),
      m_listFile(listFile), m_downloadLog(downloadLog)
{
}

std::string ListFlow::PathOf(const char* name) const
{
    return m_folder + "/" + name;
}

void ListFlow::ReadDownloadLog()
{
    m_downloaded = DownloadedAddresses::OfLog(PathOf(m_downloadLog));
}

void ListFlow::StartEmpty()
{
    m_bounds.Restart();
    m_listNotSaved = false;
    m_batch.Clear();
    m_view.ClearRows();
}

// Adds to whatever rows are there, so the caller clears them first or each entry shows twice.
void ListFlow::ShowBatchRows()
{
    for (std::size_t at = 0; at < m_batch.Size(); ++at)
        m_view.AddRow(m_batch.At(at));
}

bool ListFlow::RefusedWhileBatchRuns()
{
    if (!m_batch.InRun())
        return false;
    m_view.ShowMessage(CodePage::Utf8ToGbk(BatchInRunText));
    return true;
}

void ListFlow::AddEntry(BatchEntry entry)
{
    m_batch.Append(std::move(entry));
    // The row is made from the stored entry, since the argument has been moved from.
    m_view.AddRow(m_batch.At(m_batch.Size() - 1));
}

ListBounds::Verdict ListFlow::ListPage(int number, std::vector<BatchEntry> entries, bool endsList,
                                       const std::function<bool()>& writeRecords)
{
    // A page that does not end the list by itself may still end it: by repeating the page before,
    // or as the last page a synchronisation reads.
    ListBounds::Verdict bounds = ListBounds::Verdict::GoOn;
    if (!endsList) {
        std::vector<std::string> addresses;
        addresses.reserve(entries.size());
        for (const BatchEntry& entry : entries)
            addresses.push_back(entry.Address);
        bounds = m_bounds.PageRead(std::move(addresses));
    }
    // A repeated page leaves before any row, record or signal, so nothing is listed twice. Any
    // other verdict falls through: the page that meets the limit is still listed.
    if (bounds == ListBounds::Verdict::Repeated)
        return bounds;
    for (BatchEntry& entry : entries)
        AddEntry(std::move(entry));
    // The entries have been moved away by now, so writeRecords works from the caller's own items.
    // A failed write takes no rows back.
    if (!writeRecords())
        TellListNotSaved();
    emit PageRead(number);
    return bounds;
}

// Said once a synchronisation: the list goes on on screen, and the seller knows the file lacks it.
void ListFlow::TellListNotSaved()
{
    if (m_listNotSaved)
        return;
    // Stays set until StartEmpty, so later failed pages of the same list stay silent.
    m_listNotSaved = true;
    m_view.ShowMessage(ListFile::NotSavedText(m_listFile));
}

void ListFlow::OnMarkDownloaded()
{
    for (std::size_t row = 0; row < m_batch.Size(); ++row)
        if (m_batch.At(row).State == EntryState::Downloaded)
            m_view.MarkRowDownloaded(static_cast<int>(row));
}

std::string ListFlow::ItemAddressOf(std::size_t index) const
{
    return m_batch.At(index).Address;
}

std::string ListFlow::SyncingPageText(int page, const char* items)
{
    return CodePage::Utf8ToGbk("正在同步地第") + std::to_string(page) +
           CodePage::Utf8ToGbk(std::string("页") + items + "到本地,请稍候!");
}
