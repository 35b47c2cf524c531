#pragma once

#include "batch/ListFlow.h"
#include "batch/ShopListFile.h"
#include "flow/HiddenPageWait.h"
#include "flow/PageStream.h"

#include <QTimer>

#include <chrono>
#include <string>

class BrowserControl;
class ShopListView;
class TransferPool;
struct DocumentSnapshot;
struct NetworkContext;

// What the shop list works on besides a list's context: the network and its transfer pool. The
// working folder holds the live items' download log.
struct ShopListContext : ListContext
{
    const NetworkContext& Network;
    TransferPool& Transfers;
};

// Turns a shop's address into the list of its items: the shop page in the hidden browser until it
// names its list address, then the list pages, each item a row, an entry of the batch list and a
// record of the list file, until a page says the list has ended. The pages stream in: a few are
// on their way at once, and the list takes them one after another in page order, so rows, file
// and status lines are those of pages read one at a time.
// The seller may pause after the page being read and continue with the next one; a page that
// cannot be had stops the list there, and continuing fetches that page again.
class ShopListFlow : public ListFlow
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ShopPagePoll{1000}; // timer 125
    // How long the shop page may lack its list address before the status says so.
    static constexpr std::chrono::milliseconds ListAddressNotice{30000};
    // List pages on their way at once, each over a connection of its own: the page the list
    // waits for and those after it.
    static constexpr int PagesOnTheirWay = 4;

    ShopListFlow(ShopListContext context, BrowserControl& shopBrowser, ShopListView& view,
                 QObject* parent = nullptr);

    // The dialog is shown anew: the list of the list file, the downloaded ones marked.
    void PrepareList() override;
    void OnSync() override;     // "同步宝贝列表"
    void OnPause() override;    // "暂停搜索"
    void OnContinue() override; // "继续搜索"

signals:
    // The shop page named its list; its pages are fetched from now on.
    void ListAddressFound();
    // A list page said the list has no further pages.
    void ListEnded();
    // A list page could not be had; the list stands at that page.
    void PageFailed(int page);

private:
    enum class Stage
    {
        Ready,
        LoadingShopPage,
        FetchingPages,
    };

    void Reset();
    void ShowReadyState(const std::string& status);
    void ShowListedCount();
    void EndList(const std::string& status);
    void ShowPageStatus();
    bool TakeShopPage(const DocumentSnapshot& document);
    void OnListAddressMissing();
    void FetchListPages();
    void OnListPageRead(const PageStream::Page& page);
    void OnListPagesStopped(const PageStream::Stop& stop);

    ShopListContext m_context;
    ShopListView& m_view;
    ShopListFile m_listFile;
    HiddenPageWait m_shopPage;
    PageStream m_pages;
    QTimer m_listAddressNotice;

    Stage m_stage{Stage::Ready};
    bool m_paused{false};
    bool m_listEnded{false};
    bool m_pageFailed{false};
    std::string m_shopBase;
    std::string m_listAddress;
    int m_currentPage{0}; // the page being fetched, or that could not be had
    int m_lastPageRead{0};
    int m_pageLimitEnd{0}; // the last page the synchronisation may read
};
