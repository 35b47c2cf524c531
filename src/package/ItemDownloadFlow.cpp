#include "ItemDownloadFlow.h"

#include "ItemDownloadView.h"
#include "TransferThread.h"
#include "ZoomPageFetch.h"
#include "batch/BatchList.h"
#include "browser/BrowserControl.h"
#include "extract/GbkMarkers.h"
#include "extract/ItemPageReader.h"
#include "extract/ItemRecord.h"
#include "extract/MainPictureSearch.h"
#include "extract/MarkerSearch.h"
#include "extract/PageFetcher.h"
#include "package/LocalClock.h"
#include "platform/CodePage.h"
#include "platform/InternetSession.h"
#include "platform/MarketSettings.h"
#include "platform/Timing.h"

#include <QPointer>

#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view LocalScheme = "file:///";

// The dialog's texts, written here in UTF-8 and shown in GBK like everything else.
std::string Gbk(const char* text)
{
    return CodePage::Utf8ToGbk(text);
}

// A picture of the description that was stored already has a local address; its file is the
// main picture's source then, since no server answers for that address.
bool IsLocalCopy(const std::string& address)
{
    return address.rfind(LocalScheme, 0) == 0;
}

std::string LocalCopyPath(const std::string& address)
{
    return "/" + CodePage::GbkToUtf8(address.substr(LocalScheme.size()));
}

// A page the browser could not load shows the browser's own error page, under an address of its
// own: that page is never the item's.
bool IsWebAddress(const std::string& address)
{
    return address.rfind("http", 0) == 0;
}

QString FromGbk(const std::string& text)
{
    return QString::fromStdU16String(CodePage::GbkToUtf16(text));
}

} // namespace

struct ItemDownloadFlow::FetchedPage
{
    int Found{0};
    std::string PageText;
};

struct ItemDownloadFlow::ZoomResult
{
    int Found{0};
    std::string Address;
    std::string Name;
};

ItemDownloadFlow::ItemDownloadFlow(ItemDownloadContext context, PackageLayout layout,
                                   BrowserControl& itemBrowser, BrowserControl& descBrowser,
                                   ItemDownloadView& view, QObject* parent)
    : QObject(parent), m_context(context), m_itemBrowser(itemBrowser), m_descBrowser(descBrowser),
      m_view(view), m_writer(PackageWriter::LiveItems, std::move(layout))
{
    m_watchdog.setSingleShot(true);
    m_recheck.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &ItemDownloadFlow::OnTimer);
    connect(&m_recheck, &QTimer::timeout, this, &ItemDownloadFlow::ReadLoadedPage);
    connect(&m_itemBrowser, &BrowserControl::DocumentComplete, this,
            &ItemDownloadFlow::OnItemPageComplete);
    connect(&m_descBrowser, &BrowserControl::DocumentComplete, this,
            &ItemDownloadFlow::OnDescriptionComplete);
}

ItemDownloadFlow::~ItemDownloadFlow() = default;

void ItemDownloadFlow::OnInitDialog()
{
    m_itemBrowser.SetSilent(true);
    m_descBrowser.SetSilent(true);
    m_view.ShowFirstStatus(Gbk("点下载按扭直接开始下载!"));
    m_view.ShowSecondStatus({});
    m_view.ShowBatchProgress({});
}

void ItemDownloadFlow::SetRunTarget(int startIndex, int singleItem, const std::string& address)
{
    m_startIndex = startIndex;
    m_singleItem = singleItem;
    m_itemAddress = address;
}

std::chrono::milliseconds ItemDownloadFlow::TransferTime() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_transferTime);
}

// Start ("下载"): the package is prepared afresh, then the single item or the batch begins.
void ItemDownloadFlow::OnDownload()
{
    AbandonItem();
    m_runStarted = true;
    m_writer.StartRun();
    m_view.ShowSecondStatus(Gbk("保存文件名:") + m_writer.PackageName());
    m_view.ShowFirstStatus(Gbk("请稍候...!"));
    m_view.ShowBatchProgress({});
    if (m_singleItem) {
        StartSingleItem();
        m_view.EnableSkip(false);
        return;
    }
    // A single item run before may have disabled it; a batch needs it.
    m_view.EnableSkip(true);
    m_listPosition = -1;
    NextBatchEntry();
}

void ItemDownloadFlow::StartSingleItem()
{
    ItemRecord& record = m_context.Record;
    // The title the browser view handed over gives way to the one the page gives.
    record.TitleOverride.clear();
    m_currentEntry = -1;
    BatchList& batch = m_context.Batch;
    if (m_startIndex >= 0 && static_cast<std::size_t>(m_startIndex) < batch.Size()) {
        m_currentEntry = m_startIndex;
        m_entryRevision = batch.Revision();
        record.TitleOverride = batch.At(m_currentEntry).Title;
        m_itemAddress = batch.At(m_currentEntry).Address;
    }
    m_view.ShowFirstStatus(Gbk("开始下载") + record.TitleOverride);
    LoadItemPage(m_itemAddress);
}

void ItemDownloadFlow::NextBatchEntry()
{
    if (m_singleItem) {
        EndBatch();
        return;
    }
    BatchList& batch = m_context.Batch;
    ItemRecord& record = m_context.Record;
    if (m_listPosition < 0)
        m_listPosition = 0;
    while (true) {
        if (static_cast<std::size_t>(m_listPosition) >= batch.Size()) {
            m_listPosition = -1;
            EndBatch();
            return;
        }
        const int index = m_listPosition++;
        BatchEntry& entry = batch.At(index);
        if (entry.State != BatchEntry::NotDownloaded)
            continue;
        m_currentEntry = index;
        m_entryRevision = batch.Revision();
        record.TitleOverride = entry.Title;
        const std::string keyword = m_view.Keyword();
        if (keyword.empty() || MarkerSearch::Contains(record.TitleOverride, keyword))
            break;
        entry.State = BatchEntry::PassedOver;
    }
    m_itemAddress = batch.At(m_currentEntry).Address;
    m_view.ShowFirstStatus(Gbk("正在下载") + record.TitleOverride);
    ShowProgress();
    LoadItemPage(m_itemAddress);
}

void ItemDownloadFlow::EndBatch()
{
    ShowProgress();
    m_view.ShowMessage(Gbk("下载完成!"));
    emit RunEnded();
}

// Step E: a fresh start for the item at address; whatever the item before left running is
// dropped when it reports.
void ItemDownloadFlow::LoadItemPage(const std::string& address)
{
    AbandonItem();
    ItemRecord& record = m_context.Record;
    // Nothing of an earlier item may stand in for what this page lacks: a category kept out of
    // the package, a location of an archived item, a description.
    record.CategoryId.clear();
    record.Location.clear();
    record.DescriptionHtml.clear();
    m_slots.PageMarker = std::string(GbkMarkers::DescriptionLoading);
    m_slots.TransferUrl = ItemPageReader::WithScheme(address);
    m_pageState = 0;
    if (!AttributeBlockCutter::IsMallAddress(address)) {
        ItemPageThread();
        return;
    }
    LoadInBrowser(Waiting::MallPage, m_itemBrowser, m_slots.TransferUrl);
}

void ItemDownloadFlow::ItemPageThread()
{
    auto page = std::make_shared<FetchedPage>();
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    StartWorker(
        Waiting::ItemPageFetch,
        [page, &network, &waits, url = m_slots.TransferUrl, marker = m_slots.PageMarker] {
            page->Found = PageFetcher::FetchPageUntil(network, waits, page->PageText, url, marker);
        },
        [this, page] { OnItemPageFetched(*page); });
}

void ItemDownloadFlow::OnItemPageFetched(const FetchedPage& page)
{
    if (!page.Found || !MarkerSearch::Contains(page.PageText, m_slots.PageMarker)) {
        GiveUp(Gbk("打开宝贝失败"));
        return;
    }
    m_context.Record.PageText = page.PageText;
    m_view.ShowSecondStatus(Gbk("打开宝贝成功"));
    ProcessItemPage();
}

void ItemDownloadFlow::OnItemPageComplete()
{
    if (m_waiting == Waiting::MallPage && m_pageState < 1)
        ReadLoadedPage();
}

void ItemDownloadFlow::TakeMallPage(const DocumentSnapshot& document)
{
    if (!MarkerSearch::Contains(document.BodyHtml, m_slots.PageMarker)) {
        m_recheck.start(m_context.Waits.Interval(RecheckWait));
        return;
    }
    ItemRecord& record = m_context.Record;
    record.PageText = document.BodyHtml;
    record.AttributeBlock =
        CItemPageParser::CutMallAttributeBlock(document.BodyHtml, document.BodyText);
    m_pageState = 1;
    CountLoadTime();
    StopWaitingForPage();
    m_view.ShowSecondStatus(Gbk("打开宝贝成功"));
    ProcessItemPage();
}

// Step G: title, attributes and the description's address.
void ItemDownloadFlow::ProcessItemPage()
{
    ItemRecord& record = m_context.Record;
    if (record.TitleOverride.empty())
        record.TitleOverride = ItemPageReader::TitleFromPicture(record, m_context.Market);
    m_view.ShowFirstStatus(Gbk("正在下载") + record.TitleOverride);
    if (!AttributeBlockCutter::IsMallAddress(m_itemAddress))
        record.AttributeBlock = CItemPageParser::CutMarketAttributeBlock(record.PageText);
    m_descAddress = ItemPageReader::DescriptionAddress(record.PageText, m_context.Market);
    m_view.ShowSecondStatus(Gbk("获取宝贝属性成功"));
    if (m_descAddress.empty()) {
        // A page without a description address has no description; the one of the item
        // before is never loaded for it.
        m_pageState = 2;
        StartDescriptionPictures();
        return;
    }
    LoadDescription();
}

void ItemDownloadFlow::LoadDescription()
{
    LoadInBrowser(Waiting::Description, m_descBrowser, m_descAddress);
}

void ItemDownloadFlow::OnDescriptionComplete()
{
    if (m_waiting == Waiting::Description && m_pageState < 2)
        ReadLoadedPage();
}

void ItemDownloadFlow::TakeDescription(const DocumentSnapshot& document)
{
    std::string description;
    if (!ItemPageReader::ReadDescription(document.BodyHtml, document.BodyText, description)) {
        m_recheck.start(m_context.Waits.Interval(RecheckWait));
        return;
    }
    m_pageState = 2;
    CountLoadTime();
    StopWaitingForPage();
    m_context.Record.DescriptionHtml = description;
    m_view.ShowSecondStatus(Gbk("获取宝贝描述成功"));
    StartDescriptionPictures();
}

void ItemDownloadFlow::StartDescriptionPictures()
{
    m_descScan = DescriptionPictureScan();
    m_descPictureDir = m_writer.Layout().DescriptionPictureFolder(m_context.Clock.Now());
    PackageLayout::EnsureDirectory(m_descPictureDir);
    DescPictureStep();
}

void ItemDownloadFlow::DescPictureStep()
{
    DescriptionPicture picture;
    if (!m_view.DescPicturesWanted() ||
        !m_descScan.FindNext(m_context.Record.DescriptionHtml, picture)) {
        ExtractPriceAndCategory();
        return;
    }
    m_slots.TransferUrl = picture.Address;
    m_slots.TransferName = picture.Name;
    m_slots.TransferPath = DescriptionPictureScan::TargetPath(m_descPictureDir, picture.Name);
    DescPictureThread(picture);
}

void ItemDownloadFlow::DescPictureThread(const DescriptionPicture& picture)
{
    auto stored = std::make_shared<int>(0);
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    StartWorker(
        Waiting::DescPicture,
        [stored, &network, &waits, url = m_slots.TransferUrl, path = m_slots.TransferPath] {
            if (MarkerSearch::Contains(url, "http"))
                *stored = PageFetcher::DownloadToFile(network, waits, url, path);
        },
        [this, stored, picture] { OnDescPictureDone(picture, *stored); });
}

void ItemDownloadFlow::OnDescPictureDone(const DescriptionPicture& picture, int stored)
{
    std::string name = m_slots.TransferName;
    MarkerSearch::ReplaceAll(name, "\\", "/");
    if (stored) {
        m_descScan.PointAtLocalCopy(m_context.Record.DescriptionHtml, picture,
                                    m_slots.TransferPath);
        m_view.ShowSecondStatus(Gbk("下载描述图片") + name + Gbk("成功"));
    } else {
        // The description keeps the picture's own address.
        m_view.ShowSecondStatus(Gbk("下载描述图片") + name + Gbk("失败"));
    }
    DescPictureStep();
}

void ItemDownloadFlow::ExtractPriceAndCategory()
{
    CItemPageParser::ExtractPriceAndCategory(m_context.Record);
    MainPictureStep();
}

void ItemDownloadFlow::MainPictureStep()
{
    ItemRecord& record = m_context.Record;
    std::string address;
    switch (ItemPageReader::MainPictureSource(record.PageText)) {
    case ItemPageReader::PictureSource::Booth:
        CItemPageParser::GetMainPictureName(record.PageText, address, record.PictureName);
        break;
    case ItemPageReader::PictureSource::ZoomPage:
        record.PictureName.clear();
        ZoomPictureThread();
        return;
    case ItemPageReader::PictureSource::Description:
        MainPictureSearch::PictureFromDescription(record.DescriptionHtml, address,
                                                  record.PictureName);
        break;
    }
    DownloadMainPicture(address);
}

// The zoom page is read on a worker like every other transfer.
void ItemDownloadFlow::ZoomPictureThread()
{
    auto zoom = std::make_shared<ZoomResult>();
    const NetworkContext& network = m_context.Network;
    const MarketSettings& market = m_context.Market;
    StartWorker(
        Waiting::ZoomPicture,
        [zoom, &network, &market,
         page = ItemPageReader::ZoomPageAddress(m_context.Record.PageText)] {
            const InternetSession session(network);
            for (int attempt = 0; !page.empty() && attempt < ZoomAttempts; ++attempt) {
                zoom->Address = page;
                if (ZoomPageFetch::ZoomPagePicture(session, market, zoom->Address, zoom->Name)) {
                    zoom->Found = 1;
                    return;
                }
            }
        },
        [this, zoom] { OnZoomPictureFound(*zoom); });
}

void ItemDownloadFlow::OnZoomPictureFound(const ZoomResult& zoom)
{
    ItemRecord& record = m_context.Record;
    std::string address;
    if (zoom.Found) {
        address = zoom.Address;
        record.PictureName = zoom.Name;
        m_view.ShowSecondStatus(Gbk("获取宝贝图片名称"));
    } else {
        MainPictureSearch::PictureFromDescription(record.DescriptionHtml, address,
                                                  record.PictureName);
    }
    DownloadMainPicture(address);
}

void ItemDownloadFlow::DownloadMainPicture(const std::string& address)
{
    ItemRecord& record = m_context.Record;
    m_mainPicture =
        MainPictureFile::Locate(m_writer.Layout(), m_writer.PackageName(), record.PictureName);
    if (address.empty() || m_mainPicture.DownloadPath.empty()) {
        // No picture: the row names none rather than a picture of another item.
        record.PictureName.clear();
        AppendItemRow();
        return;
    }
    m_mainPicture.PrepareFolder();
    m_slots.TransferUrl = IsLocalCopy(address) ? address : ItemPageReader::WithScheme(address);
    m_slots.TransferPath = m_mainPicture.DownloadPath;
    MainPictureThread();
}

void ItemDownloadFlow::MainPictureThread()
{
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    StartWorker(
        Waiting::MainPicture,
        [&network, &waits, url = m_slots.TransferUrl, path = m_slots.TransferPath] {
            std::error_code error;
            if (IsLocalCopy(url))
                std::filesystem::copy_file(LocalCopyPath(url), path,
                                           std::filesystem::copy_options::overwrite_existing,
                                           error);
            else
                PageFetcher::DownloadToFile(network, waits, url, path);
        },
        [this] { OnMainPictureDone(); });
}

void ItemDownloadFlow::OnMainPictureDone()
{
    m_view.ShowSecondStatus(m_mainPicture.StoreAsTbi() ? Gbk("下载宝贝图片成功")
                                                       : Gbk("下载宝贝图片失败"));
    AppendItemRow();
}

// Step K: the entry condition and the row, then the next entry of a batch.
void ItemDownloadFlow::AppendItemRow()
{
    m_waiting = Waiting::Nothing;
    ItemRecord& record = m_context.Record;
    const std::string categoryId = record.CategoryId;
    const AppendItemResult result =
        m_writer.AppendItemRow({record, m_context.Settings, m_context.Market, m_context.Properties},
                               categoryId, m_itemAddress);
    if (result.CategoryExcluded) {
        m_view.ShowSecondStatus(Gbk("类目") + categoryId + Gbk("的宝贝不能下载,没有保存"));
        emit ItemEnded(ItemOutcome::CategoryExcluded);
        return;
    }
    m_view.ShowSecondStatus(result.StatusText);
    BatchEntry* entry = CurrentEntry();
    if (entry && result.EntryState >= 0)
        entry->State = result.EntryState;
    ShowProgress();
    emit ItemEnded(result.RowSaved ? ItemOutcome::Saved : ItemOutcome::RowFailed);
    if (m_singleItem) {
        emit RunEnded();
        return;
    }
    NextBatchEntry();
}

// Timer 123: one reload of the page being waited for; when that does not bring the page either,
// the item could not be opened.
void ItemDownloadFlow::OnTimer()
{
    m_watchdog.stop();
    if (m_waiting != Waiting::MallPage && m_waiting != Waiting::Description)
        return;
    if (m_watchdogReloaded) {
        GiveUp(m_waiting == Waiting::Description ? Gbk("获取宝贝描述失败") : Gbk("打开宝贝失败"));
        return;
    }
    m_watchdogReloaded = true;
    LoadingBrowser().Navigate(FromGbk(LoadingAddress()));
    m_watchdog.start(m_context.Waits.Interval(WatchdogWait));
}

void ItemDownloadFlow::GiveUp(const std::string& what)
{
    if (m_waiting == Waiting::MallPage || m_waiting == Waiting::Description)
        LoadingBrowser().Stop();
    StopWaitingForPage();
    m_waiting = Waiting::Nothing;
    const char* choice = m_singleItem ? ",请点重新下载此宝贝" : ",请点重新下载此宝贝或跳过此宝贝";
    m_view.ShowSecondStatus(what + Gbk(choice));
    emit ItemEnded(ItemOutcome::NotOpened);
}

void ItemDownloadFlow::OnRedoItem()
{
    if (m_runStarted)
        LoadItemPage(m_itemAddress);
}

void ItemDownloadFlow::OnSkipItem()
{
    if (!m_runStarted)
        return;
    AbandonItem();
    if (BatchEntry* entry = CurrentEntry())
        entry->State = BatchEntry::PassedOver;
    m_listPosition = -1;
    NextBatchEntry();
}

void ItemDownloadFlow::OnOpenFolder()
{
    m_view.OpenFolder(m_writer.Layout().PathOf("output"));
}

void ItemDownloadFlow::OnDestroy()
{
    AbandonItem();
    emit MarkDownloaded();
    m_context.Batch.ResetPassedOver();
}

// The current item is given up: its worker's completion, its pages' events and its timers no
// longer belong to anything.
void ItemDownloadFlow::AbandonItem()
{
    if (m_waiting == Waiting::MallPage || m_waiting == Waiting::Description)
        LoadingBrowser().Stop();
    ++m_itemSerial;
    StopWaitingForPage();
    m_waiting = Waiting::Nothing;
}

void ItemDownloadFlow::LoadInBrowser(Waiting what, BrowserControl& browser,
                                     const std::string& address)
{
    m_waiting = what;
    m_watchdogReloaded = false;
    m_loadStarted = Clock::now();
    browser.Navigate(FromGbk(address));
    m_watchdog.start(m_context.Waits.Interval(WatchdogWait));
}

// Reads the document of the browser being waited for. A document that is there but not ready
// (its own script has not yet written what the item needs) is read again a little later, since
// the browser reports a page's completion only once.
void ItemDownloadFlow::ReadLoadedPage()
{
    const Waiting reading = m_waiting;
    if (reading != Waiting::MallPage && reading != Waiting::Description)
        return;
    const unsigned serial = m_itemSerial;
    const int pageState = m_pageState;
    QPointer<ItemDownloadFlow> self(this);
    LoadingBrowser().ReadDocument([self, serial, reading, pageState](const DocumentSnapshot& doc) {
        if (!self || self->m_itemSerial != serial || self->m_waiting != reading ||
            self->m_pageState != pageState)
            return;
        if (!IsWebAddress(doc.Address))
            self->m_recheck.start(self->m_context.Waits.Interval(RecheckWait));
        else if (reading == Waiting::MallPage)
            self->TakeMallPage(doc);
        else
            self->TakeDescription(doc);
    });
}

void ItemDownloadFlow::CountLoadTime()
{
    m_transferTime += Clock::now() - m_loadStarted;
}

void ItemDownloadFlow::StopWaitingForPage()
{
    m_watchdog.stop();
    m_recheck.stop();
}

void ItemDownloadFlow::StartWorker(Waiting what, std::function<void()> job,
                                   std::function<void()> done)
{
    m_waiting = what;
    const unsigned serial = m_itemSerial;
    auto elapsed = std::make_shared<Clock::duration>();
    TransferThread::Start(
        [job = std::move(job), elapsed] {
            const auto begin = Clock::now();
            job();
            *elapsed = Clock::now() - begin;
        },
        this,
        [this, serial, what, elapsed, done = std::move(done)] {
            if (serial != m_itemSerial || m_waiting != what)
                return;
            m_transferTime += *elapsed;
            done();
        });
}

BrowserControl& ItemDownloadFlow::LoadingBrowser()
{
    return m_waiting == Waiting::Description ? m_descBrowser : m_itemBrowser;
}

std::string ItemDownloadFlow::LoadingAddress() const
{
    return m_waiting == Waiting::Description ? m_descAddress
                                             : ItemPageReader::WithScheme(m_itemAddress);
}

BatchEntry* ItemDownloadFlow::CurrentEntry()
{
    BatchList& batch = m_context.Batch;
    if (m_currentEntry < 0 || m_entryRevision != batch.Revision() ||
        static_cast<std::size_t>(m_currentEntry) >= batch.Size())
        return nullptr;
    return &batch.At(m_currentEntry);
}

void ItemDownloadFlow::ShowProgress()
{
    if (m_singleItem)
        return;
    const BatchProgress progress = m_context.Batch.Progress();
    m_view.ShowBatchProgress(Gbk("本批已下载") + std::to_string(progress.Done) + Gbk("个,跳过") +
                             std::to_string(progress.PassedOver) + Gbk("个,还剩") +
                             std::to_string(progress.Left) + Gbk("个"));
}
