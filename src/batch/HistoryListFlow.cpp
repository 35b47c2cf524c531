#include "HistoryListFlow.h"

#include "HistoryListPageScan.h"
#include "HistoryListRules.h"
#include "HistoryListView.h"
#include "batch/ArchiveKey.h"
#include "batch/BatchList.h"
#include "browser/BrowserControl.h"
#include "extract/MarkerSearch.h"
#include "platform/CodePage.h"
#include "platform/QtCodePage.h"
#include "platform/Timing.h"

using Buttons = HistoryListView::Buttons;
using PageEnd = HistoryListRules::PageEnd;

namespace {

// The status of a list that is there, ready to be downloaded (UTF-8).
constexpr char ListReadyText[] = "您可以点批量下载开始下载您的历史宝贝!";
constexpr char ArchiveEmptyText[] = "您没有历史宝贝记录!";
constexpr char ContinuingText[] = "正在同步您的历史宝贝到本地,请稍候!";

} // namespace

HistoryListFlow::HistoryListFlow(HistoryListContext context, BrowserControl& archiveBrowser,
                                 HistoryListView& view, QObject* parent)
    : ListFlow(context, BatchList::HistoryListFile, DownloadedAddresses::ArchivedItemsLog, view,
               parent),
      m_context(std::move(context)), m_browser(archiveBrowser), m_view(view),
      m_listFile(PathOf(BatchList::HistoryListFile)), m_archive(archiveBrowser, m_context.Waits)
{
    // Asked again only once the archive has answered with the login page again, so that a slow
    // archive is never broken off by the next reload.
    m_loginReload.setSingleShot(true);
    connect(&m_loginReload, &QTimer::timeout, this, &HistoryListFlow::WaitForArchive);
    archiveBrowser.SetSilent(true);
}

// Step A: the archive is loaded anew; the login page may be opened once more.
void HistoryListFlow::PrepareList()
{
    // A batch download works through the batch list while it runs: the list stays as it is.
    if (m_context.Batch.InRun()) {
        m_view.ClearRows();
        ShowBatchRows();
        m_view.ShowFullWindow();
        ShowReadyState();
        return;
    }
    m_view.ShowWaitingWindow();
    m_loginShown = false;
    Reset();
    m_view.SetRange("1", CodePage::Utf8ToGbk(HistoryListRules::ToTheLast));
    WaitForArchive();
}

// Whatever the list was doing is dropped, and the list starts empty.
void HistoryListFlow::Reset()
{
    m_archive.Abandon();
    m_loginReload.stop();
    ReadDownloadLog();
    m_paused = false;
    m_listFileRead = false;
    m_page.clear();
    m_currentPage = 1;
    m_targetPage = 1;
    StartEmpty();
}

void HistoryListFlow::WaitForArchive()
{
    m_archive.Poll(QtCodePage::FromGbk(HistoryListRules::HistoryPageAddress(m_context.Market)),
                   ArchivePoll,
                   [this](const DocumentSnapshot& document) { return TakeArchivePage(document); });
}

// Step B: the hidden browser shows the login page, a list page still on its way, or a whole
// list page, which is read.
bool HistoryListFlow::TakeArchivePage(const DocumentSnapshot& document)
{
    if (HistoryListRules::IsLoginPage(document.Address)) {
        OnLoginPage();
        return false;
    }
    if (!MarkerSearch::Contains(document.Address,
                                HistoryListRules::ListAddressMark(m_context.Market)))
        return false;
    m_page = document.BodyHtml;
    HistoryListPageScan scan(m_page, m_context.Market);
    if (!scan.IsWhole())
        return false;
    m_loginReload.stop();
    if (!m_listFileRead && !StartList())
        return true;
    ReadPage(scan);
    return true;
}

// The seller logs in in a browser window of their own; the archive is asked again every ten
// seconds meanwhile, so the list comes by itself once the login is through.
void HistoryListFlow::OnLoginPage()
{
    if (!m_loginShown) {
        m_loginShown = true;
        m_view.HideWindow();
        m_view.OpenLoginWindow(HistoryListRules::LoginPageAddress(m_context.Market));
        emit LoginRequired();
    }
    if (!m_loginReload.isActive())
        m_loginReload.start(m_context.Waits.Interval(LoginReload));
}

// The list of the list file when it has one; else the list from the first page of the range.
// False when the page shown is not to be read.
bool HistoryListFlow::StartList()
{
    m_listFileRead = true;
    const std::vector<ListRecord> records = ListFile::Records(m_listFile.Read());
    for (const ListRecord& record : records)
        AddEntry(EntryOf(record));
    if (!records.empty()) {
        m_view.ShowFullWindow();
        ShowReadyState();
        return false;
    }
    m_targetPage = 1;
    // A pause the seller chose while the archive loaded stays.
    m_view.ShowButtons(m_paused ? Buttons::Paused : Buttons::Syncing);
    const int firstPage = HistoryListRules::PageNumber(m_view.FromText());
    if (firstPage <= 1)
        return true;
    m_view.ShowWaitingWindow();
    m_currentPage = firstPage - 1;
    if (!m_paused)
        GoToPage(firstPage);
    return false;
}

// Step C: every item of the page, then what follows the page.
void HistoryListFlow::ReadPage(HistoryListPageScan& scan)
{
    m_view.ShowFullWindow();
    m_currentPage = scan.PageNumber(m_currentPage);
    if (m_currentPage < m_targetPage) {
        // The page asked for has not come yet: it is asked for again.
        if (!m_paused && NextPageWithinRange())
            GoToPage(m_currentPage + 1);
        return;
    }
    m_view.ShowStatus(SyncingPageText(m_currentPage, "历史宝贝"));
    m_targetPage = m_currentPage;
    const std::vector<ListRecord> items =
        ItemsOf<ListRecord>([&scan](ListRecord& item) { return scan.Next(item); });
    std::vector<BatchEntry> entries;
    entries.reserve(items.size());
    for (const ListRecord& item : items)
        entries.push_back(EntryOf(item));
    const ListBounds::Verdict bounds =
        ListPage(m_currentPage, std::move(entries), !scan.HasNextPage(),
                 [&] { return m_listFile.Append(items); });
    if (bounds == ListBounds::Verdict::Repeated) {
        ShowReadyState();
        return;
    }
    if (bounds == ListBounds::Verdict::PageLimitMet) {
        ShowReadyState();
        m_view.ShowStatus(ListBounds::PageLimitText());
        return;
    }
    EndPage(scan);
}

void HistoryListFlow::EndPage(const HistoryListPageScan& scan)
{
    switch (HistoryListRules::AfterPage(scan.HasNextPage(), scan.SaysNothingFound(),
                                        !m_context.Batch.IsEmpty(), m_paused,
                                        NextPageWithinRange())) {
    case PageEnd::NextPage:
        GoToPage(m_currentPage + 1);
        break;
    case PageEnd::Ready:
        ShowReadyState();
        break;
    case PageEnd::Paused:
        m_view.ShowStatus(CodePage::Utf8ToGbk(ListReadyText));
        break;
    case PageEnd::ArchiveEmpty:
        m_view.ShowMessage(CodePage::Utf8ToGbk(ArchiveEmptyText));
        emit ArchiveEmpty();
        m_view.CloseWindow();
        break;
    }
}

bool HistoryListFlow::NextPageWithinRange() const
{
    return HistoryListRules::WithinRange(m_currentPage + 1, m_view.ToText());
}

// The page's own paging script loads the page; the list page shown is read again until it is
// that page.
void HistoryListFlow::GoToPage(int page)
{
    m_targetPage = page;
    m_archive.Watch(ArchivePoll,
                    [this](const DocumentSnapshot& document) { return TakeArchivePage(document); });
    m_browser.RunScript(QStringLiteral("gotoPage(%1)").arg(page),
                        BrowserControl::ScriptWorld::Page);
}

void HistoryListFlow::ShowReadyState()
{
    m_view.ShowButtons(Buttons::Ready);
    m_view.ShowStatus(CodePage::Utf8ToGbk(ListReadyText));
    emit ListReady();
}

BatchEntry HistoryListFlow::EntryOf(const ListRecord& record) const
{
    return HistoryListRules::Entry(record, Downloaded(), m_context.Market);
}

std::string HistoryListFlow::ItemAddressOf(std::size_t index) const
{
    return ArchiveKey::Split(m_context.Batch.At(index).Address).ItemAddress(m_context.Market);
}

// Step E: a new list from the archive's first page.
void HistoryListFlow::OnSync()
{
    // The history batch works through the entries of the batch list while it runs.
    if (RefusedWhileBatchRuns())
        return;
    m_listFile.Remove();
    Reset();
    m_view.ShowButtons(Buttons::Syncing);
    WaitForArchive();
}

// The page being read is read to its end; no further page is asked for.
void HistoryListFlow::OnPause()
{
    m_paused = true;
    m_view.ShowButtons(Buttons::Paused);
}

// The page after the one read last; before any list page was read the wait for the archive
// simply goes on.
void HistoryListFlow::OnContinue()
{
    m_view.ShowStatus(CodePage::Utf8ToGbk(ContinuingText));
    m_view.ShowButtons(Buttons::Syncing);
    m_paused = false;
    if (m_page.empty())
        return;
    m_currentPage = HistoryListPageScan(m_page, m_context.Market).PageNumber(m_currentPage);
    GoToPage(m_currentPage + 1);
}
