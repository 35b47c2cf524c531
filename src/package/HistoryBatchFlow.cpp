#include "HistoryBatchFlow.h"

#include "DownloadTexts.h"
#include "HistoryBatchView.h"
#include "batch/ArchivePageFetch.h"
#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "platform/CodePage.h"
#include "platform/PageFetcher.h"
#include "platform/Timing.h"

HistoryBatchFlow::HistoryBatchFlow(ItemDownloadContext context, PackageLayout layout,
                                   HistoryBatchView& view, QObject* parent)
    : DownloadRun(context, PackageWriter::ArchivedItems, std::move(layout), view, parent),
      m_view(view), m_worker(context.Transfers)
{
    m_nextItem.setSingleShot(true);
    connect(&m_nextItem, &QTimer::timeout, this, &HistoryBatchFlow::FetchItemPage);
}

HistoryBatchFlow::~HistoryBatchFlow() = default;

bool HistoryBatchFlow::PassesOver(const BatchEntry& entry) const
{
    return m_view.OnlyNotDownloaded() && m_context.Batch.HasDownloadedTitle(entry.Title);
}

// Steps B and C: a batch entry is read after the pause between items.
void HistoryBatchFlow::StartItem()
{
    m_key = ArchiveKey::Split(Item().Address);
    m_itemAddress = m_key.ItemAddress(m_context.Market);
    m_view.ShowFirstStatus(DownloadTexts::Downloading(Item().Title));
    if (SingleItem()) {
        FetchItemPage();
        return;
    }
    m_nextItem.start(m_context.Waits.Interval(NextItemWait));
}

void HistoryBatchFlow::RedoItem()
{
    m_view.ShowSecondStatus(m_itemAddress);
    FetchItemPage();
}

// Step D: nothing of the item before may stand in for what this page lacks.
void HistoryBatchFlow::FetchItemPage()
{
    AbandonItem();
    m_mainPicture = {};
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
        Stand(ItemOutcome::NotOpened);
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
    if (m_pictureAddress.empty() || m_mainPicture.DownloadPath.empty()) {
        OnMainPictureDone(TransferFailure::NotAWebAddress);
        return;
    }
    m_mainPicture.PrepareFolder();
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    m_worker.Run(
        [&network, &waits, url = m_pictureAddress,
         path = m_mainPicture.DownloadPath](const CancelFlag& cancel) {
            return PageFetcher::DownloadToFile(network, waits, url, path, cancel);
        },
        [this](TransferFailure failure) { OnMainPictureDone(failure); });
}

// The row names the picture only when it is stored; the writer tells the seller otherwise. A
// picture that came but cannot be stored here stops the run at the item, without a row.
void HistoryBatchFlow::OnMainPictureDone(TransferFailure failure)
{
    if (failure == TransferFailure::None && !m_mainPicture.StoreAsTbi())
        failure = TransferFailure::NotStored;
    if (failure == TransferFailure::NotStored) {
        m_view.ShowSecondStatus(PackageWriter::CannotWriteText(
            CodePage::Utf8ToGbk(m_writer.Layout().ShownName(m_mainPicture.Folder))));
        m_mainPicture.DiscardUnlessStoredBefore();
        Stand(ItemOutcome::NotStored);
        return;
    }
    m_view.ShowSecondStatus(DownloadTexts::MainPictureOutcome(failure));
    AppendItemRow();
}

// The row is written whatever the category: without attributes, a missing template loses
// nothing. Then the next entry of a batch.
void HistoryBatchFlow::AppendItemRow()
{
    const AppendItemResult result = WriteItemRow(m_context.Record.CategoryId, m_itemAddress);
    m_view.ShowSecondStatus(result.StatusText);
    if (!result.RowSaved) {
        m_mainPicture.DiscardUnlessStoredBefore();
        Stand(result.WriteFailed ? ItemOutcome::NotStored : ItemOutcome::RowFailed);
        return;
    }
    GoOn(ItemOutcome::Saved);
}

void HistoryBatchFlow::AbandonItem()
{
    m_nextItem.stop();
    m_worker.Abandon();
}
