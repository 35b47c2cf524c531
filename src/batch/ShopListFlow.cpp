#include "ShopListFlow.h"

#include "ShopListPageScan.h"
#include "ShopListRules.h"
#include "ShopListView.h"
#include "browser/BrowserControl.h"
#include "extract/GbkMarkers.h"
#include "flow/AttemptText.h"
#include "platform/CodePage.h"
#include "platform/ConnectionShelf.h"
#include "platform/PageFetcher.h"
#include "platform/QtCodePage.h"
#include "platform/Timing.h"

#include <cstdlib>

namespace {

// The status of a list that is there, ready to be downloaded (UTF-8).
constexpr char ListReadyText[] = "您可以点批量下载开始下载!";
// The same when the list came from the list file.
constexpr char ListFileReadyText[] = "您可以点批量下载开始下载您的宝贝!";
constexpr char NoAddressText[] = "请填写要下载的店铺地址,然后点同步店铺宝贝列表到本地的按扭!";
constexpr char NotAShopText[] = "请填写淘宝或天猫的店铺地址!";
constexpr char NoListAddressText[] = "店铺页面中没有找到宝贝列表,请检查店铺地址";
// "打开第N页宝贝列表": what a retry of list page N says it opens.
constexpr char OpeningPageBefore[] = "打开第";
constexpr char OpeningPageAfter[] = "页宝贝列表";
// "第N页宝贝列表打开失败,请点继续搜索重试".
constexpr char PageFailedBefore[] = "第";
constexpr char PageFailedAfter[] = "页宝贝列表打开失败,请点继续搜索重试";

// The start page as the seller typed it: decimal digits after optional blanks; anything else 0.
int PageNumber(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// The pages on their way go over the kept connections, one each, none opened anew.
static_assert(ShopListFlow::PagesOnTheirWay <= static_cast<int>(ConnectionShelf::Capacity));

} // namespace

ShopListFlow::ShopListFlow(ShopListContext context, BrowserControl& shopBrowser, ShopListView& view,
                           QObject* parent)
    : ListFlow(context, BatchList::ShopListFile, DownloadedAddresses::LiveItemsLog, view, parent),
      m_context(std::move(context)), m_view(view),
      m_listFile(PathOf(BatchList::ShopListFile), m_context.Market),
      m_shopPage(shopBrowser, m_context.Waits), m_pages(m_context.Transfers, PagesOnTheirWay)
{
    m_listAddressNotice.setSingleShot(true);
    connect(&m_listAddressNotice, &QTimer::timeout, this, &ShopListFlow::OnListAddressMissing);
    shopBrowser.SetSilent(true);
}

// Step A: the list of the list file, with the entries the download log names marked.
void ShopListFlow::PrepareList()
{
    // A synchronisation under way, paused or stopped at a page that failed goes on where it
    // stands: the seller only brought the dialog to the front.
    if (!m_listEnded && (m_stage != Stage::Ready || !m_listAddress.empty()))
        return;
    // The item download works through the batch list while it runs: the list stays as it is.
    if (m_context.Batch.InRun()) {
        m_view.ClearRows();
        ShowBatchRows();
        ShowListedCount();
        return;
    }
    ReadDownloadLog();
    Reset();
    m_view.SetStartPageText("1");
    const std::string records = m_listFile.Read();
    if (records.empty())
        return;
    m_context.Batch.AppendListRecords(records, m_context.Market, Downloaded());
    ShowBatchRows();
    ShowListedCount();
    ShowReadyState(CodePage::Utf8ToGbk(ListFileReadyText));
}

// The number of items listed, and whether the synchronisation stands paused before its end.
void ShopListFlow::ShowListedCount()
{
    m_view.ShowListedCount(static_cast<int>(m_context.Batch.Size()), m_paused && !m_listEnded);
}

// Whatever the list was doing is dropped, and the list starts empty.
void ShopListFlow::Reset()
{
    m_shopPage.Abandon();
    m_pages.Abandon();
    m_listAddressNotice.stop();
    m_stage = Stage::Ready;
    m_paused = false;
    m_listEnded = false;
    m_pageFailed = false;
    m_listAddress.clear();
    StartEmpty();
    ShowListedCount();
}

void ShopListFlow::ShowReadyState(const std::string& status)
{
    m_view.ShowReady(true);
    m_view.ShowStatus(status);
}

// Step B: a new list from the shop page of the address entered.
void ShopListFlow::OnSync()
{
    // The item download works through the entries of the batch list while it runs.
    if (RefusedWhileBatchRuns())
        return;
    Reset();
    // Items downloaded since the dialog was prepared are marked as well.
    ReadDownloadLog();
    m_listFile.Remove();
    if (!m_listFile.Read().empty()) {
        // The old list could not be deleted; it stays the list.
        PrepareList();
        return;
    }
    const std::string startText = m_view.StartPageText();
    const int startPage = PageNumber(startText);
    m_view.ShowReady(false);
    if (startPage < 1)
        return;
    const std::string address = m_view.AddressText();
    if (address.empty()) {
        m_view.ShowMessage(CodePage::Utf8ToGbk(NoAddressText));
        return;
    }
    m_shopBase = ShopListRules::ShopBase(address, m_context.Market);
    if (m_shopBase.empty()) {
        m_view.ShowMessage(CodePage::Utf8ToGbk(NotAShopText));
        return;
    }
    m_currentPage = startPage;
    m_lastPageRead = startPage - 1;
    m_pageLimitEnd = startPage + ListBounds::PageLimit - 1;
    m_stage = Stage::LoadingShopPage;
    m_shopPage.Poll(QtCodePage::FromGbk(ShopListRules::ShopPageAddress(address, m_shopBase)),
                    ShopPagePoll,
                    [this](const DocumentSnapshot& document) { return TakeShopPage(document); });
    m_listAddressNotice.start(m_context.Waits.Interval(ListAddressNotice));
    ShowPageStatus();
}

void ShopListFlow::ShowPageStatus()
{
    m_view.ShowStatus(SyncingPageText(m_currentPage, "宝贝"));
}

// Step C: the shop page names its list address once its scripts have written it.
bool ShopListFlow::TakeShopPage(const DocumentSnapshot& document)
{
    m_listAddress = ShopListRules::ListAddress(document.BodyHtml, m_shopBase);
    if (m_listAddress.empty())
        return false;
    m_listAddressNotice.stop();
    emit ListAddressFound();
    FetchListPages();
    return true;
}

void ShopListFlow::OnListAddressMissing()
{
    if (m_stage == Stage::LoadingShopPage)
        m_view.ShowStatus(CodePage::Utf8ToGbk(NoListAddressText));
}

// Steps D and E on the workers: from the current page on, each page fetched and handed over in
// order, until the list ends, the seller pauses or a page cannot be had. A worker only looks
// whether a page ends the list; cutting it into items is left to the flow's thread, off the way
// to the next pages.
void ShopListFlow::FetchListPages()
{
    m_stage = Stage::FetchingPages;
    m_pageFailed = false;
    m_pages.SetGoingOn(!m_paused);
    const NetworkContext& network = m_context.Network;
    const Timing& waits = m_context.Waits;
    m_pages.Start(
        m_currentPage, m_pageLimitEnd,
        [&network, &waits, listAddress = m_listAddress,
         opening = CodePage::Utf8ToGbk(OpeningPageBefore),
         listPage = CodePage::Utf8ToGbk(OpeningPageAfter),
         show = [this](const std::string& text) { m_view.ShowStatus(text); }](
            int number, std::string& text, const CancelFlag& cancel,
            const WorkerDispatch::Progress& progress) {
            const std::string what = opening + std::to_string(number) + listPage;
            if (!PageFetcher::FetchPageUntil(network, waits, text,
                                             ShopListRules::ListPageAddress(listAddress, number),
                                             ShopListRules::ListPageMarker(), cancel, nullptr,
                                             AttemptText::Observer(progress, what, show)))
                return PageStream::Read::Failed;
            return ShopListPageScan::EndsList(text) ? PageStream::Read::LastPage
                                                    : PageStream::Read::Page;
        },
        [this](const PageStream::Page& page) { OnListPageRead(page); },
        [this](const PageStream::Stop& stop) { OnListPagesStopped(stop); });
}

// Step D on the flow's thread: every item of a page read, and what the list does next.
void ShopListFlow::OnListPageRead(const PageStream::Page& page)
{
    m_lastPageRead = page.Number;
    ShopListPageScan scan(page.Text);
    const std::vector<ShopListItem> items = ItemsOf<ShopListItem>(
        [&scan](ShopListItem& item) { return scan.Next(item) == ShopListPageScan::Step::Item; });
    std::vector<BatchEntry> entries;
    entries.reserve(items.size());
    for (const ShopListItem& item : items) {
        const std::string address = "http:" + item.Link;
        entries.push_back(
            {item.Title, address,
             Downloaded().Contains(address) ? EntryState::Downloaded : EntryState::NotDownloaded});
    }
    const ListBounds::Verdict bounds = ListPage(page.Number, std::move(entries), page.Last,
                                                [&] { return m_listFile.Append(items); });
    if (bounds == ListBounds::Verdict::Repeated) {
        EndList(CodePage::Utf8ToGbk(ListReadyText));
        return;
    }
    if (bounds == ListBounds::Verdict::PageLimitMet) {
        EndList(ListBounds::PageLimitText());
        return;
    }
    m_listEnded = page.Last;
    ShowListedCount();
    if (page.Last) {
        ShowReadyState(CodePage::Utf8ToGbk(ListReadyText));
        emit ListEnded();
    } else if (m_paused) {
        m_view.ShowStatus(CodePage::Utf8ToGbk(ListReadyText));
    } else {
        m_currentPage = page.Number + 1;
        ShowPageStatus();
    }
}

// The list ends before the pages say so: the pages read ahead are dropped.
void ShopListFlow::EndList(const std::string& status)
{
    m_pages.Abandon();
    m_stage = Stage::Ready;
    m_listEnded = true;
    ShowListedCount();
    ShowReadyState(status);
    emit ListEnded();
}

void ShopListFlow::OnListPagesStopped(const PageStream::Stop& stop)
{
    m_stage = Stage::Ready;
    // Otherwise the list ended or stands paused, as its last page said.
    if (!stop.Failed)
        return;
    m_pageFailed = true;
    m_currentPage = stop.Page;
    ShowReadyState(CodePage::Utf8ToGbk(PageFailedBefore) + std::to_string(stop.Page) +
                   CodePage::Utf8ToGbk(PageFailedAfter));
    emit PageFailed(stop.Page);
}

// Step F: the page the list waits for is read to its end; the pages after it are cancelled.
void ShopListFlow::OnPause()
{
    m_paused = true;
    m_pages.SetGoingOn(false);
    m_view.ShowReady(true);
    ShowListedCount();
}

// The list goes on where it stood: the shop page still being polled keeps being polled, a page
// being fetched is read on, a page that failed is fetched again, and otherwise the page after the
// last one read is fetched. A list that has ended stays ended.
void ShopListFlow::OnContinue()
{
    m_paused = false;
    m_pages.SetGoingOn(true);
    ShowListedCount();
    if (m_listEnded) {
        ShowReadyState(CodePage::Utf8ToGbk(ListReadyText));
        return;
    }
    if (m_listAddress.empty() && m_stage != Stage::LoadingShopPage) {
        m_view.ShowReady(true);
        return;
    }
    m_view.ShowReady(false);
    if (m_stage != Stage::Ready)
        return;
    if (!m_pageFailed)
        m_currentPage = m_lastPageRead + 1;
    ShowPageStatus();
    FetchListPages();
}
