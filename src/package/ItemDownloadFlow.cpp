#include "ItemDownloadFlow.h"

#include "DownloadTexts.h"
#include "ItemDownloadView.h"
#include "ZoomPageFetch.h"
#include "batch/DownloadedAddresses.h"
#include "browser/BrowserControl.h"
#include "extract/GbkMarkers.h"
#include "extract/ItemPageReader.h"
#include "extract/ItemPageRules.h"
#include "extract/ItemRecord.h"
#include "extract/MainPictureSearch.h"
#include "extract/MarkerSearch.h"
#include "flow/AttemptText.h"
#include "package/LocalClock.h"
#include "platform/CodePage.h"
#include "platform/InternetSession.h"
#include "platform/MarketSettings.h"
#include "platform/PageFetcher.h"
#include "platform/QtCodePage.h"
#include "platform/Timing.h"

#include <filesystem>

namespace {

// A hidden page wait's taker: what read takes from the document goes to use; nothing yet means
// the document is read again.
template <typename Reader, typename Use> HiddenPageWait::Take TakeWith(Reader read, Use use)
{
    return [read, use](const DocumentSnapshot& document) {
        auto taken = read(document);
        if (taken)
            use(*taken);
        return taken.has_value();
    };
}

} // namespace

ItemDownloadFlow::ItemDownloadFlow(ItemDownloadContext context, PackageLayout layout,
                                   Browsers browsers, ItemDownloadView& view, QObject* parent)
    : DownloadRun(context, PackageWriter::LiveItems, std::move(layout), view, parent), m_view(view),
      m_itemPage(browsers.Item, context.Waits), m_descPage(browsers.Description, context.Waits),
      m_worker(context.Transfers),
      m_pictures(context.Network, context.Waits, context.Transfers, SecondStatus()),
      m_nextPages(context.Transfers, PagesAhead),
      m_nextMallPage(browsers.NextItem, context.Waits, &ItemDownloadFlow::ReadMallPage),
      m_nextDesc(browsers.NextDescription, context.Waits, &ItemDownloadFlow::ReadDescription)
{
    for (BrowserControl* browser :
         {&browsers.Item, &browsers.Description, &browsers.NextItem, &browsers.NextDescription})
        browser->SetSilent(true);
    // The hidden browsers' second try, after their watchdog ran out.
    connect(&m_itemPage, &HiddenPageWait::Reloading, this,
            &ItemDownloadFlow::ShowItemPageReloading);
    connect(&m_nextMallPage, &PageAhead::Reloading, this, &ItemDownloadFlow::ShowItemPageReloading);
    connect(&m_descPage, &HiddenPageWait::Reloading, this,
            &ItemDownloadFlow::ShowDescriptionReloading);
    connect(&m_nextDesc, &PageAhead::Reloading, this, &ItemDownloadFlow::ShowDescriptionReloading);
    connect(&m_nextPages, &TransfersAhead::Arrived, this,
            &ItemDownloadFlow::LoadNextDescriptionAhead);
    connect(&m_nextMallPage, &PageAhead::Arrived, this,
            &ItemDownloadFlow::LoadNextDescriptionAhead);
    // A page fetched ahead for an entry that the run did not come to is nobody's.
    connect(this, &DownloadRun::RunEnded, this, &ItemDownloadFlow::AbandonAhead);
}

void ItemDownloadFlow::ShowItemPageReloading()
{
    m_view.ShowSecondStatus(
        AttemptText::Retrying(2, DownloadTexts::ItemPage(), TransferFailure::TimedOut));
}

void ItemDownloadFlow::ShowDescriptionReloading()
{
    m_view.ShowSecondStatus(
        AttemptText::Retrying(2, CodePage::Utf8ToGbk("打开宝贝描述"), TransferFailure::TimedOut));
}

// Where the workers' attempts show: the second status line, on this thread.
std::function<void(const std::string&)> ItemDownloadFlow::SecondStatus()
{
    return [this](const std::string& text) { m_view.ShowSecondStatus(text); };
}

ItemDownloadFlow::~ItemDownloadFlow() = default;

// A single item whose address the download log names already gets a second row only when the
// seller says so.
bool ItemDownloadFlow::MayStart(const RunTarget& target)
{
    if (target.Scope == RunScope::Batch)
        return true;
    const BatchList& batch = m_context.Batch;
    const bool listed =
        target.StartIndex >= 0 && static_cast<std::size_t>(target.StartIndex) < batch.Size();
    const std::string& address = listed ? batch.At(target.StartIndex).Address : target.Address;
    const DownloadedAddresses downloaded =
        DownloadedAddresses::OfLog(m_writer.Layout().PathOf(DownloadedAddresses::LiveItemsLog));
    return !downloaded.Contains(address) ||
           m_view.Confirm(CodePage::Utf8ToGbk("此宝贝已经下载过,确定要再下载一次吗?"));
}

std::chrono::milliseconds ItemDownloadFlow::TransferTime() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        m_worker.Spent() + m_itemPage.Spent() + m_descPage.Spent() + m_pictures.Spent() +
        m_nextPages.Spent() + m_nextMallPage.Spent() + m_nextDesc.Spent());
}

// A single item shows "开始下载", a batch entry "正在下载" with its title from the list.
// Only item pages of the marketplace and the mall are loaded: a list may name any address, and
// the hidden browsers carry the seller's login.
bool ItemDownloadFlow::NotAnItem(const std::string& address) const
{
    return !ItemPageRules::IsItemAddress(ItemPageReader::WithScheme(address), m_context.Market);
}

void ItemDownloadFlow::StartItem()
{
    if (Item().Address != m_aheadFor)
        AbandonAhead();
    m_view.ShowFirstStatus(CodePage::Utf8ToGbk(SingleItem() ? "开始下载" : "正在下载") +
                           Item().Title);
    LoadItemPage(Item().Address);
}

void ItemDownloadFlow::RedoItem()
{
    AbandonAhead();
    LoadItemPage(Item().Address);
}

// Step E: a fresh start for the item at address; whatever the item before left running is
// dropped when it reports. Only a page fetched or loaded ahead for this very address is kept.
void ItemDownloadFlow::LoadItemPage(const std::string& address)
{
    AbandonItemSteps();
    ItemRecord& record = m_context.Record;
    // Nothing of an earlier item may stand in for what this page lacks: a category kept out of
    // the package, a location of an archived item, a description.
    record.CategoryId.clear();
    record.Location.clear();
    record.DescriptionHtml.clear();
    const std::string url = ItemPageReader::WithScheme(address);
    if (!AttributeBlockCutter::IsMallAddress(address)) {
        FetchItemPage(url);
        return;
    }
    const auto failed = [this] { GiveUp(DownloadTexts::ItemNotOpened()); };
    if (m_nextMallPage.Claim<MallPage>(
            url, [this](MallPage& page) { UseMallPage(page); }, failed))
        return;
    AbandonAhead();
    m_itemPage.Load(
        QtCodePage::FromGbk(url),
        TakeWith(&ItemDownloadFlow::ReadMallPage, [this](MallPage& page) { UseMallPage(page); }),
        failed);
}

void ItemDownloadFlow::FetchItemPage(const std::string& url)
{
    const auto fetched = [this](FetchedPage& page) {
        OnItemPageFetched(page.Found, page.Report, page.PageText);
    };
    if (m_nextPages.Claim<FetchedPage>(url, fetched))
        return;
    AbandonAhead();
    m_worker.Run(ItemPageJob(url), fetched);
}

std::function<ItemDownloadFlow::FetchedPage(const CancelFlag&, const WorkerDispatch::Progress&)>
ItemDownloadFlow::ItemPageJob(const std::string& url)
{
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    return [&network, &waits, url, show = SecondStatus()](
               const CancelFlag& cancel, const WorkerDispatch::Progress& progress) {
        FetchedPage page;
        page.Found = PageFetcher::FetchPageUntil(
            network, waits, page.PageText, url, std::string(GbkMarkers::DescriptionLoading), cancel,
            &page.Report, AttemptText::Observer(progress, DownloadTexts::ItemPage(), show));
        return page;
    };
}

// While this item's description and pictures come, the pages of the entries after it are fetched;
// one fetched for an entry that is no longer among them goes. A mall page loads in the item
// browser ahead, which has one page at a time: only the next entry's does.
void ItemDownloadFlow::FetchPagesAhead()
{
    const std::vector<const BatchEntry*> entries = EntriesAfterItem(PagesAhead);
    m_aheadFor = entries.empty() ? std::string() : entries.front()->Address;
    std::vector<std::string> pages;
    for (const BatchEntry* entry : entries)
        if (!AttributeBlockCutter::IsMallAddress(entry->Address))
            pages.push_back(ItemPageReader::WithScheme(entry->Address));
    m_nextPages.AbandonUnclaimedBut(pages);
    for (const std::string& url : pages)
        m_nextPages.Start(url, ItemPageJob(url), [](FetchedPage&) {});
    if (!m_aheadFor.empty() && AttributeBlockCutter::IsMallAddress(m_aheadFor))
        m_nextMallPage.Start(NextEntryPage());
}

std::string ItemDownloadFlow::NextEntryPage() const
{
    return m_aheadFor.empty() ? std::string() : ItemPageReader::WithScheme(m_aheadFor);
}

// The next entry's page is there: the description it names loads in the browser ahead (after the
// item's own, when that still loads there) while the item's pictures come. A page that is no
// item page loads nothing; its entry shows why when its turn comes.
void ItemDownloadFlow::LoadNextDescriptionAhead(const std::string& pageKey)
{
    const std::string* pageText = NextEntryPageText(pageKey);
    if (!pageText)
        return;
    const std::string address = ItemPageReader::DescriptionAddress(*pageText, m_context.Market);
    if (!address.empty())
        m_nextDesc.Start(address);
}

// The next entry's item page when it is there ahead, fetched or loaded, else null.
const std::string* ItemDownloadFlow::NextEntryPageText(const std::string& pageKey) const
{
    if (pageKey.empty() || pageKey != NextEntryPage())
        return nullptr;
    if (const MallPage* mallPage = m_nextMallPage.Peek<MallPage>(pageKey))
        return &mallPage->PageText;
    const FetchedPage* page = m_nextPages.Peek<FetchedPage>(pageKey);
    if (!page || !page->Found ||
        !MarkerSearch::Contains(page->PageText, GbkMarkers::DescriptionLoading))
        return nullptr;
    return &page->PageText;
}

void ItemDownloadFlow::OnItemPageFetched(bool found, const PageFetcher::FetchReport& report,
                                         std::string& pageText)
{
    if (!found || !MarkerSearch::Contains(pageText, GbkMarkers::DescriptionLoading)) {
        // A page that came whole is no item page: trying it again would bring the same.
        GiveUp(report.PageWithoutMarker
                   ? CodePage::Utf8ToGbk("页面中没有找到宝贝信息(不是宝贝页面,或页面格式已改变)")
                   : DownloadTexts::ItemNotOpened(report.LastFailure));
        return;
    }
    m_context.Record.PageText = std::move(pageText);
    m_view.ShowSecondStatus(DownloadTexts::ItemOpened());
    ProcessItemPage();
}

// A mall page carries the item's marker only once its own script has run.
std::optional<ItemDownloadFlow::MallPage>
ItemDownloadFlow::ReadMallPage(const DocumentSnapshot& document)
{
    if (!MarkerSearch::Contains(document.BodyHtml, GbkMarkers::DescriptionLoading))
        return std::nullopt;
    return MallPage{document.BodyHtml,
                    CItemPageParser::CutMallAttributeBlock(document.BodyHtml, document.BodyText)};
}

void ItemDownloadFlow::UseMallPage(MallPage& page)
{
    ItemRecord& record = m_context.Record;
    record.PageText = std::move(page.PageText);
    record.AttributeBlock = std::move(page.AttributeBlock);
    m_view.ShowSecondStatus(DownloadTexts::ItemOpened());
    ProcessItemPage();
}

// Step G: title, attributes and the description's address.
void ItemDownloadFlow::ProcessItemPage()
{
    ItemRecord& record = m_context.Record;
    // A browser window handing over another item meanwhile may have put its title in the record.
    record.TitleOverride = Item().Title;
    if (Item().Title.empty())
        SetItemTitle(ItemPageReader::TitleFromPicture(record, m_context.Market));
    m_view.ShowFirstStatus(DownloadTexts::Downloading(Item().Title));
    if (!AttributeBlockCutter::IsMallAddress(Item().Address))
        record.AttributeBlock = CItemPageParser::CutMarketAttributeBlock(record.PageText);
    m_descAddress = ItemPageReader::DescriptionAddress(record.PageText, m_context.Market);
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("获取宝贝属性成功"));
    m_pictures.FetchMainPicture(record.PageText, m_writer.Layout(), m_writer.PackageName());
    FetchPagesAhead();
    if (m_descAddress.empty()) {
        // A page without a description address has no description; the one of the item
        // before is never loaded for it.
        LoadNextDescriptionAhead(NextEntryPage());
        StartDescriptionPictures();
        return;
    }
    LoadDescription();
}

// A description loaded ahead for this entry is taken as if it were loaded now.
void ItemDownloadFlow::LoadDescription()
{
    const auto failed = [this] { GiveUp(CodePage::Utf8ToGbk("获取宝贝描述失败")); };
    if (m_nextDesc.Claim<std::string>(
            m_descAddress, [this](const std::string& description) { UseDescription(description); },
            failed))
        return;
    m_nextDesc.Abandon();
    m_descPage.Load(
        QtCodePage::FromGbk(m_descAddress),
        TakeWith(&ItemDownloadFlow::ReadDescription,
                 [this](const std::string& description) { UseDescription(description); }),
        failed);
}

std::optional<std::string> ItemDownloadFlow::ReadDescription(const DocumentSnapshot& document)
{
    std::string description;
    if (!ItemPageReader::ReadDescription(document.BodyHtml, document.BodyText, description))
        return std::nullopt;
    return description;
}

void ItemDownloadFlow::UseDescription(const std::string& description)
{
    m_context.Record.DescriptionHtml = description;
    m_view.ShowSecondStatus(CodePage::Utf8ToGbk("获取宝贝描述成功"));
    LoadNextDescriptionAhead(NextEntryPage());
    StartDescriptionPictures();
}

void ItemDownloadFlow::StartDescriptionPictures()
{
    m_descScan = DescriptionPictureScan();
    m_storedPictures.clear();
    m_descPictureDir = m_writer.Layout().CreateDescriptionPictureFolder(m_context.Clock.Now());
    if (m_view.DescPicturesWanted() && !std::filesystem::is_directory(m_descPictureDir)) {
        StopAtUnwritable(m_descPictureDir);
        return;
    }
    m_pictures.BeginDescription(m_descPictureDir, m_context.Record.DescriptionHtml);
    DescPictureStep();
}

void ItemDownloadFlow::DescPictureStep()
{
    DescriptionPicture picture;
    if (!m_view.DescPicturesWanted() ||
        !m_descScan.FindNext(m_context.Record.DescriptionHtml, picture)) {
        CItemPageParser::ExtractPriceAndCategory(m_context.Record);
        MainPictureStep();
        return;
    }
    m_pictures.FetchDescriptionAhead();
    DownloadDescPicture(picture);
}

void ItemDownloadFlow::DownloadDescPicture(const DescriptionPicture& picture)
{
    const std::string path = DescriptionPictureScan::TargetPath(m_descPictureDir, picture.Name);
    m_pictures.Fetch(picture.Address, m_descPictureDir,
                     DownloadTexts::DescriptionPicture(picture.ShownName()));
    m_pictures.Take(picture.Address, path, [this, picture, path](TransferFailure failure) {
        OnDescPictureDone(picture, path, failure);
    });
}

void ItemDownloadFlow::OnDescPictureDone(const DescriptionPicture& picture, const std::string& path,
                                         TransferFailure failure)
{
    if (failure == TransferFailure::NotStored) {
        StopAtUnwritable(m_descPictureDir);
        return;
    }
    // A picture that did not come leaves the description with the picture's own address.
    if (failure == TransferFailure::None) {
        m_descScan.PointAtLocalCopy(m_context.Record.DescriptionHtml, picture, path);
        m_storedPictures[DescriptionPictureScan::LocalFileAddress(path)] = path;
    }
    m_view.ShowSecondStatus(DownloadTexts::DescriptionPictureOutcome(picture.ShownName(), failure));
    DescPictureStep();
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
        FindZoomPicture();
        return;
    case ItemPageReader::PictureSource::Description:
        MainPictureSearch::PictureFromDescription(record.DescriptionHtml, address,
                                                  record.PictureName);
        break;
    }
    DownloadMainPicture(address);
}

// The zoom page is read on a worker like every other transfer.
void ItemDownloadFlow::FindZoomPicture()
{
    const NetworkContext& network = m_context.Network;
    const MarketSettings& market = m_context.Market;
    m_worker.Run(
        [&network, &market, page = ItemPageReader::ZoomPageAddress(m_context.Record.PageText)](
            const CancelFlag& cancel) {
            ZoomResult zoom;
            const InternetSession session(network, std::nullopt, cancel);
            for (int attempt = 0; !page.empty() && attempt < ZoomAttempts && !cancel.Cancelled();
                 ++attempt) {
                zoom.Address = page;
                zoom.Found =
                    ZoomPageFetch::ZoomPagePicture(session, market, zoom.Address, zoom.Name);
                if (zoom.Found)
                    break;
            }
            return zoom;
        },
        [this](const ZoomResult& zoom) { OnZoomPictureFound(zoom); });
}

void ItemDownloadFlow::OnZoomPictureFound(const ZoomResult& zoom)
{
    ItemRecord& record = m_context.Record;
    std::string address;
    if (zoom.Found) {
        address = zoom.Address;
        record.PictureName = zoom.Name;
        m_view.ShowSecondStatus(CodePage::Utf8ToGbk("获取宝贝图片名称"));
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
    // A picture of the description that this item stored already has a local address; that file
    // is the main picture's source then. Any other address that no web server answers is refused.
    const auto stored = m_storedPictures.find(address);
    const std::string url = ItemPageReader::WithScheme(address);
    if (stored == m_storedPictures.end() && !ItemPicturesAhead::IsWebAddress(url)) {
        m_view.ShowSecondStatus(DownloadTexts::MainPictureOutcome(TransferFailure::NotAWebAddress));
        AppendItemRow();
        return;
    }
    m_mainPicture.PrepareFolder();
    if (stored == m_storedPictures.end()) {
        m_pictures.Fetch(url, m_mainPicture.Folder, DownloadTexts::MainPicture());
        m_pictures.Take(url, m_mainPicture.DownloadPath,
                        [this](TransferFailure failure) { OnMainPictureDone(failure); });
        return;
    }
    m_worker.Run(
        [localCopy = stored->second, path = m_mainPicture.DownloadPath](const CancelFlag&) {
            std::error_code error;
            std::filesystem::copy_file(localCopy, path,
                                       std::filesystem::copy_options::overwrite_existing, error);
            return error ? TransferFailure::NotStored : TransferFailure::None;
        },
        [this](TransferFailure failure) { OnMainPictureDone(failure); });
}

// A picture that came but cannot be put in its place here is one that cannot be written.
void ItemDownloadFlow::OnMainPictureDone(TransferFailure failure)
{
    if (failure == TransferFailure::None && !m_mainPicture.StoreAsTbi())
        failure = TransferFailure::NotStored;
    if (failure == TransferFailure::NotStored) {
        StopAtUnwritable(m_mainPicture.Folder);
        return;
    }
    m_view.ShowSecondStatus(DownloadTexts::MainPictureOutcome(failure));
    AppendItemRow();
}

// Step K: the entry condition and the row, then the next entry of a batch.
void ItemDownloadFlow::AppendItemRow()
{
    const std::string categoryId = m_context.Record.CategoryId;
    const AppendItemResult result = WriteItemRow(categoryId, Item().Address);
    if (result.RowSaved)
        KeepItemPictures();
    else
        DiscardItemPictures();
    if (result.CategoryExcluded) {
        m_view.ShowSecondStatus(CodePage::Utf8ToGbk("类目") + categoryId +
                                CodePage::Utf8ToGbk("的宝贝不能下载,没有保存"));
        StandAtItem(ItemOutcome::CategoryExcluded);
        return;
    }
    m_view.ShowSecondStatus(result.StatusText);
    // A package that cannot be written here takes no later row either: the run waits.
    if (result.WriteFailed) {
        StandAtItem(ItemOutcome::NotStored);
        return;
    }
    GoOn(result.RowSaved ? ItemOutcome::Saved : ItemOutcome::RowFailed);
}

// The pictures of an item that has no row are nobody's: its description's folder, and its main
// picture unless an earlier item of the package had stored the same one.
void ItemDownloadFlow::DiscardItemPictures()
{
    m_pictures.Abandon();
    std::error_code ignored;
    if (!m_descPictureDir.empty())
        std::filesystem::remove_all(m_descPictureDir, ignored);
    m_mainPicture.DiscardUnlessStoredBefore();
    KeepItemPictures();
}

// The pictures belong to the item's row from now on; any fetched ahead that no step took go.
void ItemDownloadFlow::KeepItemPictures()
{
    m_pictures.Abandon();
    m_descPictureDir.clear();
    m_mainPicture = {};
}

// A picture that cannot be stored here keeps every later one out as well: the item gets no row
// and leaves nothing on disk, and the run waits at it, saying which folder refused. The seller
// may make room, or clear the picture box, and download it again.
void ItemDownloadFlow::StopAtUnwritable(std::string folder)
{
    m_view.ShowSecondStatus(
        PackageWriter::CannotWriteText(CodePage::Utf8ToGbk(m_writer.Layout().ShownName(folder))));
    DiscardItemPictures();
    StandAtItem(ItemOutcome::NotStored);
}

// The run waits at the item for redo or skip; nothing is fetched meanwhile.
void ItemDownloadFlow::StandAtItem(ItemOutcome outcome)
{
    AbandonAhead();
    Stand(outcome);
}

void ItemDownloadFlow::GiveUp(const std::string& what)
{
    AbandonItem();
    const char* choice = SingleItem() ? ",请点重新下载此宝贝" : ",请点重新下载此宝贝或跳过此宝贝";
    m_view.ShowSecondStatus(what + CodePage::Utf8ToGbk(choice));
    Stand(ItemOutcome::NotOpened);
}

// The current item is given up: its page waits and its transfers are cancelled, nothing they
// still bring is taken, and what it stored without a row is removed.
void ItemDownloadFlow::AbandonItemSteps()
{
    m_itemPage.Abandon();
    m_descPage.Abandon();
    m_worker.Abandon();
    DiscardItemPictures();
}

// The run goes no further with the item: neither does it with the page fetched for the next one.
void ItemDownloadFlow::AbandonItem()
{
    AbandonItemSteps();
    AbandonAhead();
}

void ItemDownloadFlow::AbandonAhead()
{
    m_nextPages.Abandon();
    m_nextMallPage.Abandon();
    m_nextDesc.Abandon();
    m_aheadFor.clear();
}
