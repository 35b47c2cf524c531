#pragma once

// The two list flows driven as their dialogs drive them, each on a bench of its own: the shop
// list with the shop page in a fake browser and the list pages fetched from the demo
// marketplace's demo shop (12 items, 5 to a page); the archive list with the archive's pages in a
// fake browser whose paging script loads the next list page (10 items, 4 to a page), the way the
// archive's own script does.

#include "ArchiveListPages.h"
#include "FakeBrowserControl.h"
#include "FlowTestBench.h"

#include "batch/BatchList.h"
#include "batch/HistoryListFlow.h"
#include "batch/HistoryListView.h"
#include "batch/ShopListFlow.h"
#include "batch/ShopListView.h"

#include <QSignalSpy>

#include <algorithm>
#include <string>
#include <vector>

namespace ListFlowBenches {

using namespace FlowTestBench;

// What every list shows, recorded in UTF-8: a row is "title|address", and "|已下载" after it for
// an entry downloaded.
template <class View> class RecordingListView : public View
{
public:
    void ShowStatus(const std::string& text) override { Statuses.push_back(Utf8(text)); }
    void ClearRows() override { Rows.clear(); }
    void AddRow(const BatchEntry& entry) override
    {
        Rows.push_back(Utf8(entry.Title) + "|" + entry.Address +
                       (entry.State == EntryState::Downloaded ? "|已下载" : ""));
    }
    void MarkRowDownloaded(int row) override { Marked.push_back(row); }
    void ShowMessage(const std::string& text) override { Messages.push_back(Utf8(text)); }

    std::string LastStatus() const { return Statuses.empty() ? "" : Statuses.back(); }
    static std::string Utf8(const std::string& gbk) { return CodePage::GbkToUtf8(gbk); }

    std::vector<std::string> Statuses;
    std::vector<std::string> Rows;
    std::vector<std::string> Messages;
    std::vector<int> Marked;
};

class RecordingShopView : public RecordingListView<ShopListView>
{
public:
    void ShowListedCount(int count, bool paused) override
    {
        Count = count;
        Paused = paused;
    }
    void ShowReady(bool ready) override { Ready = ready; }
    std::string AddressText() const override { return Address; }
    std::string StartPageText() const override { return StartPage; }
    void SetStartPageText(const std::string& text) override { StartPage = text; }

    int Count{-1};
    bool Paused{false};
    bool Ready{true};
    std::string Address{"http://shopsearch.taobao.com/shop/view_shop.htm"};
    std::string StartPage{"1"};
};

class RecordingHistoryView : public RecordingListView<HistoryListView>
{
public:
    void ShowButtons(Buttons state) override { ButtonState = state; }
    void ShowWaitingWindow() override { Window = "small"; }
    void ShowFullWindow() override { Window = "full"; }
    void HideWindow() override { Window = "hidden"; }
    void OpenLoginWindow(const std::string& address) override { LoginWindows.push_back(address); }
    void CloseWindow() override { Window = "closed"; }
    std::string FromText() const override { return CodePage::Utf8ToGbk(From); }
    std::string ToText() const override { return CodePage::Utf8ToGbk(To); }
    void SetRange(const std::string& from, const std::string& to) override
    {
        From = Utf8(from);
        To = Utf8(to);
    }

    std::vector<std::string> LoginWindows;
    std::string Window{"none"};
    Buttons ButtonState{Buttons::Ready};
    std::string From;
    std::string To;
};

inline const QString ShopPage =
    QStringLiteral("http://shopsearch.taobao.com/?browseType=&search=y");

// The shop list, prepared as the dialog opens, over the demo shop.
class ShopListBench
{
public:
    static constexpr const char* Name = "Shop";
    static constexpr const char* ListFileName = "historylist2.txt";
    static constexpr const char* NotSavedMessage =
        "宝贝列表没有保存到historylist2.txt,请检查磁盘空间和文件权限";
    static constexpr std::size_t ItemsListed = 12;

    ShopListBench()
    {
        ServeShopPage("/i/asynSearch.htm?mid=w-1&amp;search=y");
        flow.PrepareList();
    }

    // A new list, read to its end.
    bool ListAll()
    {
        flow.OnSync();
        return WaitFor(ended);
    }

    // The shop page as the browser hands it out: "&" in the value written "&amp;".
    void ServeShopPage(const std::string& listPath)
    {
        DocumentSnapshot page;
        page.BodyHtml = "<div class=\"shop\"><input id=\"J_ShopAsynSearchURL\" type=\"hidden\" "
                        "value=\"" +
                        listPath + "\" name=\"asynSearchURL\"></div>";
        browser.Serve(ShopPage, page);
    }

    bool WaitFor(QSignalSpy& spy) { return spy.count() > 0 || spy.wait(60000); }
    std::string ListFile() const { return FileBytes(bench.work / ListFileName); }
    int RowsOfItem(int id) const
    {
        const std::string address = "http://item.taobao.com/item.htm?id=" + std::to_string(id);
        return static_cast<int>(std::count_if(view.Rows.begin(), view.Rows.end(), [&](auto& row) {
            const std::size_t at = row.find("|" + address);
            const std::size_t end = at + 1 + address.size();
            return at != std::string::npos && (end == row.size() || row[end] == '|');
        }));
    }

    DemoMarketServer market;
    // Outlives the transfers of the workbench, which wait for a worker that was abandoned.
    QuickTiming timing{ShopListFlow::ListAddressNotice};
    Workbench bench{market};
    FakeBrowserControl browser;
    RecordingShopView view;
    ShopListFlow flow{{{bench.batch, bench.market, timing, bench.work.Path().string()},
                       bench.network,
                       bench.transfers},
                      browser,
                      view};
    QSignalSpy ended{&flow, &ShopListFlow::ListEnded};
    QSignalSpy failed{&flow, &ShopListFlow::PageFailed};
};

inline const QString HistoryPage =
    QStringLiteral("http://upload.taobao.com/auction/goods/goods_in_history.htm");

inline QString ListPageAddress(int page)
{
    const QString first =
        QStringLiteral("http://upload.taobao.com/auction/merchandise/auction_list.htm?type=4");
    return page == 1 ? first : first + QStringLiteral("&page=%1").arg(page);
}

// Three list pages of the archive: items 1 to 4, 5 to 8, 9 and 10.
inline std::vector<ArchiveListPages::Row> RowsOfPage(int page)
{
    using ArchiveListPages::Picture;
    std::vector<ArchiveListPages::Row> rows;
    for (int id = page * 4 - 3; id <= std::min(page * 4, 10); ++id)
        rows.push_back({std::to_string(id), "宝贝" + std::to_string(id), id % 2 == 1,
                        id % 3 == 0 ? Picture::Missing : Picture::Before,
                        std::to_string(id) + "/T1p"});
    return rows;
}

// The archive list over an archive of three list pages, the seller logged in.
class HistoryListBench
{
public:
    static constexpr const char* Name = "History";
    static constexpr const char* ListFileName = "historylist.txt";
    static constexpr const char* NotSavedMessage =
        "宝贝列表没有保存到historylist.txt,请检查磁盘空间和文件权限";
    static constexpr std::size_t ItemsListed = 10;

    HistoryListBench()
    {
        Application();
        for (int page = 1; page <= 3; ++page) {
            ServeListPage(page, ArchiveListPages::ListPage(page, RowsOfPage(page), page < 3));
            browser.NavigateOnScript(QStringLiteral("gotoPage(%1)").arg(page),
                                     ListPageAddress(page));
        }
        ServeHistoryPageAs(ListPageAddress(1));
    }

    // The list as the dialog opens, read to its end.
    bool ListAll()
    {
        flow.PrepareList();
        return WaitFor(ready);
    }

    void ServeListPage(int page, const std::string& body)
    {
        DocumentSnapshot document;
        document.BodyHtml = body;
        browser.Serve(ListPageAddress(page), document);
    }
    // The archive's answer to its history page: the list, or the login page when not logged in.
    void ServeHistoryPageAs(const QString& address)
    {
        DocumentSnapshot document;
        document.Address = address.toStdString();
        if (address == ListPageAddress(1))
            document.BodyHtml = ArchiveListPages::ListPage(1, RowsOfPage(1), true);
        browser.Serve(HistoryPage, document);
    }

    bool WaitFor(QSignalSpy& spy) { return spy.count() > 0 || spy.wait(10000); }
    std::string ListFile() const { return FileBytes(bench.work / ListFileName); }
    int Records() const
    {
        const std::string file = ListFile();
        int records = 0;
        for (std::size_t at = file.find("@#"); at != std::string::npos;
             at = file.find("@#", at + 2))
            ++records;
        return records;
    }
    int Scripts(const QString& script) const
    {
        return static_cast<int>(
            std::count(browser.Scripts().begin(), browser.Scripts().end(), script));
    }

    DemoMarketServer market;
    Workbench bench{market};
    QuickTiming timing{HistoryListFlow::LoginReload};
    FakeBrowserControl browser;
    RecordingHistoryView view;
    HistoryListFlow flow{
        {bench.batch, bench.market, timing, bench.work.Path().string()}, browser, view};
    QSignalSpy ready{&flow, &HistoryListFlow::ListReady};
    QSignalSpy empty{&flow, &HistoryListFlow::ArchiveEmpty};
    QSignalSpy login{&flow, &HistoryListFlow::LoginRequired};
};

} // namespace ListFlowBenches
