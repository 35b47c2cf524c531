// The local marketplace simulator, exercised in-process over loopback with libcurl, the HTTP
// library the product uses: routing as a proxy and directly, fixtures, and every fault mode.
#include "Catalogue.h"
#include "FaultResponder.h"
#include "MarketServer.h"
#include "TempFolder.h"
#include "platform/CodePage.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 7;
// Long enough for any loopback exchange, far shorter than the waits the fault modes make.
constexpr long kClientGivesUpMs = 1000;
constexpr int kLongWaitMs = 30000;

std::string Gbk(const char* utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

struct Reply
{
    CURLcode Code = CURLE_OK;
    long Status = 0;
    std::string ContentType;
    curl_off_t ContentLength = -1;
    std::string Body;
};

struct Exchange
{
    std::string Url;
    std::string HostHeader; // set: ask the simulator directly, as the browser asks a web server
    long TimeoutMs = 20000;
    bool PathAsIs = false;
};

size_t KeepBody(char* data, size_t size, size_t count, void* reply)
{
    static_cast<Reply*>(reply)->Body.append(data, size * count);
    return size * count;
}

void Perform(CURL* curl, int port, const Exchange& exchange, curl_write_callback write, void* sink,
             Reply& reply)
{
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, exchange.Url.c_str());
    const std::string proxy = "127.0.0.1:" + std::to_string(port);
    curl_easy_setopt(curl, CURLOPT_PROXY, exchange.HostHeader.empty() ? proxy.c_str() : "");
    curl_slist* headers = nullptr;
    const std::string host = "Host: " + exchange.HostHeader;
    if (!exchange.HostHeader.empty())
        headers = curl_slist_append(headers, host.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, exchange.PathAsIs ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, exchange.TimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);
    reply.Code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.Status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reply.ContentLength);
    const char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    reply.ContentType = type ? type : "";
    curl_slist_free_all(headers);
}

class DemoMarketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(Workspace / "fixtures");
        MarketServer::Options options;
        options.FixturesDir = (Workspace / "fixtures").string();
        options.Seed = kSeed;
        Server = std::make_unique<MarketServer>(options);
        Port = Server->Start(0);
        ASSERT_GT(Port, 0);
        // One handle for the whole test, so that requests also travel on kept-alive connections.
        Curl = curl_easy_init();
    }

    void TearDown() override
    {
        curl_easy_cleanup(Curl);
        Server.reset();
    }

    Reply Fetch(const Exchange& exchange)
    {
        Reply reply;
        Perform(Curl, Port, exchange, KeepBody, &reply, reply);
        return reply;
    }

    Reply Fetch(const std::string& url, long timeoutMs = 20000)
    {
        return Fetch(Exchange{url, "", timeoutMs, false});
    }

    void WriteFile(const fs::path& path, const std::string& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path Fixture(const std::string& relative) { return Workspace / "fixtures" / relative; }

    const Catalogue Pages{MarketSettings(), kSeed};
    const std::string ItemUrl = "http://item.taobao.com/item.htm?id=3";
    TempFolder Workspace;
    std::unique_ptr<MarketServer> Server;
    int Port = -1;
    CURL* Curl = nullptr;
};

TEST(DemoMarketCatalogue, PagesFollowTheSeedAndCarryTheirMarkersWhereReadersLookForThem)
{
    const MarketSettings market;
    const std::string item = Catalogue(market, kSeed).ItemPage(3).Body;
    EXPECT_EQ(item, Catalogue(market, kSeed).ItemPage(3).Body);
    EXPECT_NE(item, Catalogue(market, kSeed + 1).ItemPage(3).Body);

    const std::string description = Gbk("描述加载中");
    const std::string pager = Gbk("到第");
    const std::string nothing = Gbk("没找到");
    EXPECT_GT(item.size(), 4096u);
    ASSERT_NE(item.find(description), std::string::npos);
    EXPECT_EQ(item.find(description), item.rfind(description));
    EXPECT_GT(item.find(description), item.size() / 2) << "the marker sits near the end";
    EXPECT_EQ(item.find(pager), std::string::npos);
    EXPECT_EQ(item.find(nothing), std::string::npos);

    const Catalogue pages(market, kSeed);
    const std::string first = pages.ShopListPage(1).Body;
    const std::string past = pages.ShopListPage(Catalogue::kItemCount).Body;
    EXPECT_NE(first.find(pager), std::string::npos);
    EXPECT_EQ(first.find(nothing), std::string::npos);
    EXPECT_GT(past.find(nothing), 0u);
    EXPECT_NE(past.find(nothing), std::string::npos);
    EXPECT_EQ(past.find(pager), std::string::npos);
}

TEST_F(DemoMarketTest, RoutesProxyRequestsByTheirTargetAndDirectRequestsByTheirHost)
{
    const std::string self = "127.0.0.1:" + std::to_string(Port);
    const std::string list =
        std::string("http://shopsearch.taobao.com") + Catalogue::ShopListAddress();
    struct Case
    {
        Exchange Request;
        long Status;
        const char* Contains;
    };
    const Case cases[] = {
        {{ItemUrl}, 200, "描述加载中"},
        {{"http://" + self + "/item.htm?id=3", "item.taobao.com"}, 200, "描述加载中"},
        {{"http://" + self + "/", self}, 200, "热卖宝贝"},
        {{"http://www.taobao.com/"}, 200, "热卖宝贝"},
        {{"http://shopsearch.taobao.com/?browseType=&search=y"}, 200, "J_ShopAsynSearchURL"},
        {{list + "&pageNum=2"}, 200, "到第"},
        {{list + "&pageNum=99"}, 200, "没找到"},
        {{"http://item.taobao.com/item.htm?id=999"}, 404, "404"},
        {{"http://nowhere.example/"}, 404, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Request.Url + " Host: " + c.Request.HostHeader);
        const Reply reply = Fetch(c.Request);
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.Status, c.Status);
        EXPECT_EQ(reply.ContentType, "text/html; charset=gbk");
        EXPECT_NE(reply.Body.find(Gbk(c.Contains)), std::string::npos);
    }
    EXPECT_EQ(Fetch(ItemUrl).Body, Pages.ItemPage(3).Body);
}

TEST_F(DemoMarketTest, ServesFixturesAsTheyAreBeforeTheCatalogue)
{
    const std::string page = Gbk("<html><body>夹具第五页 描述加载中</body></html>");
    WriteFile(Fixture("item.taobao.com/item.htm?id=5"), page);
    EXPECT_EQ(Fetch("http://item.taobao.com/item.htm?id=5").Body, page);
    EXPECT_EQ(Fetch("http://item.taobao.com/item.htm?id=6").Body, Pages.ItemPage(6).Body);
    // The simulator's own parameters are not part of the fixture's name.
    EXPECT_EQ(Fetch("http://item.taobao.com/item.htm?id=5&demo-fault=nomarker").Body,
              Gbk("<html><body>夹具第五页 </body></html>"));

    struct Case
    {
        const char* File;
        const char* Sidecar; // nullptr: none
        const char* Url;
        const char* Type;
    };
    const Case cases[] = {
        {"pic.example/photo?size=2", "image/png\n", "http://pic.example/photo?size=2", "image/png"},
        {"pic.example/a/b.jpg", nullptr, "http://pic.example/a/b.jpg", "image/jpeg"},
        {"pic.example/shop/index.html", nullptr, "http://pic.example/shop/",
         "text/html; charset=gbk"},
        {"pic.example/plain", nullptr, "http://pic.example/plain", "text/html; charset=gbk"},
        {"pic.example/page.htm", "text/plain", "http://pic.example/page.htm", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const std::string bytes = std::string("<p>") + c.File + "</p>";
        WriteFile(Fixture(c.File), bytes);
        if (c.Sidecar)
            WriteFile(Fixture(std::string(c.File) + ".type"), c.Sidecar);
        const Reply reply = Fetch(c.Url);
        EXPECT_EQ(reply.Status, 200);
        EXPECT_EQ(reply.ContentType, c.Type);
        EXPECT_EQ(reply.Body, bytes);
    }
}

TEST_F(DemoMarketTest, NeverServesAFileOutsideTheFixtureFolder)
{
    WriteFile(Workspace / "outside.html", "<p>secret</p>");
    // The host folder exists, so "<host>/../.." would really lead out of the fixture folder.
    WriteFile(Fixture("item.taobao.com/index.html"), "<p>inside</p>");
    const std::string self = "http://127.0.0.1:" + std::to_string(Port);
    const Exchange attempts[] = {
        {"http://item.taobao.com/../../outside.html", "", 20000, true},
        {self + "/../../outside.html", "item.taobao.com", 20000, true},
        {self + "/outside.html", "..", 20000, false},
    };
    for (const Exchange& attempt : attempts) {
        SCOPED_TRACE(attempt.Url + " Host: " + attempt.HostHeader);
        const Reply reply = Fetch(attempt);
        EXPECT_EQ(reply.Status, 404);
        EXPECT_EQ(reply.Body.find("secret"), std::string::npos);
    }
}

TEST_F(DemoMarketTest, FaultModesThatAnswerInFull)
{
    const std::string page = Pages.ItemPage(3).Body;
    const std::string marker = Gbk("描述加载中");
    std::string withoutMarker = page;
    withoutMarker.erase(withoutMarker.find(marker), marker.size());
    struct Case
    {
        const char* Query;
        long Status;
        std::string Body; // empty: any
    };
    const Case cases[] = {
        {"&demo-fault=404", 404, ""},
        {"&demo-fault=500", 500, ""},
        {"&demo-fault=no-such-mode", 400, ""},
        {"&demo-fault=nomarker", 200, withoutMarker},
        {"&demo-fault=delay&demo-ms=20", 200, page},
        {"&demo-fault=drip&demo-ms=1", 200, page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Query);
        const Reply reply = Fetch(ItemUrl + c.Query);
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.Status, c.Status);
        if (!c.Body.empty())
            EXPECT_EQ(reply.Body, c.Body);
    }
}

TEST_F(DemoMarketTest, FaultModesThatBreakOrHoldTheConnection)
{
    const std::string page = Pages.ItemPage(3).Body;
    const std::string longWait = "&demo-ms=" + std::to_string(kLongWaitMs);

    const Reply refused = Fetch(ItemUrl + "&demo-fault=refuse");
    EXPECT_EQ(refused.Code, CURLE_RECV_ERROR) << "reset before any response";
    EXPECT_EQ(refused.Status, 0);

    const Reply delayed = Fetch(ItemUrl + "&demo-fault=delay" + longWait, kClientGivesUpMs);
    EXPECT_EQ(delayed.Code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(delayed.Status, 0) << "no headers before the delay is over";

    const Reply dripping = Fetch(ItemUrl + "&demo-fault=drip" + longWait, kClientGivesUpMs);
    EXPECT_EQ(dripping.Code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(dripping.Body, page.substr(0, FaultPlan::kDripPiece)) << "one piece, then a pause";

    const Reply cut = Fetch(ItemUrl + "&demo-fault=reset");
    EXPECT_EQ(cut.Code, CURLE_RECV_ERROR);
    EXPECT_EQ(cut.Status, 200);
    EXPECT_EQ(cut.ContentLength, static_cast<curl_off_t>(page.size()));
    EXPECT_EQ(cut.Body, page.substr(0, page.size() / 2));

    const Reply stalled = Fetch(ItemUrl + "&demo-fault=stall", kClientGivesUpMs);
    EXPECT_EQ(stalled.Code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(stalled.Status, 200);
    EXPECT_EQ(stalled.Body, page.substr(0, page.size() / 2));

    // The connection that was reset or given up on does not spoil the next request.
    EXPECT_EQ(Fetch(ItemUrl).Body, page);
}

// Counts a streamed body and keeps only its end, as a reader that must not hold 50 MB would.
struct StreamScan
{
    std::string Marker;
    size_t Keep = 0;
    size_t Total = 0;
    bool MarkerSeen = false;
    std::string Tail;

    static size_t Take(char* data, size_t size, size_t count, void* self)
    {
        auto& scan = *static_cast<StreamScan*>(self);
        scan.Tail.append(data, size * count);
        scan.Total += size * count;
        scan.MarkerSeen = scan.MarkerSeen || scan.Tail.find(scan.Marker) != std::string::npos;
        if (scan.Tail.size() > scan.Keep)
            scan.Tail.erase(0, scan.Tail.size() - scan.Keep);
        return size * count;
    }
};

TEST_F(DemoMarketTest, HugeBodyIsFiftyMegabytesWithTheMarkerOnlyWhenAskedAtTheEnd)
{
    const std::string page = Pages.ItemPage(3).Body;
    for (const bool atEnd : {false, true}) {
        SCOPED_TRACE(atEnd ? "at-end" : "no marker");
        StreamScan scan{Gbk("描述加载中"), page.size()};
        Reply reply;
        const Exchange exchange{ItemUrl + "&demo-fault=huge" +
                                (atEnd ? "&demo-marker=at-end" : "")};
        Perform(Curl, Port, exchange, StreamScan::Take, &scan, reply);
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(scan.Total, FaultResponder::kHugeBodySize);
        EXPECT_EQ(scan.MarkerSeen, atEnd);
        if (atEnd)
            EXPECT_EQ(scan.Tail, page);
    }
}

size_t SignalFirstBytes(char*, size_t size, size_t count, void* arrived)
{
    auto& promise = *static_cast<std::promise<void>*>(arrived);
    try {
        promise.set_value();
    } catch (const std::future_error&) {
        // Later pieces: already signalled.
    }
    return size * count;
}

TEST_F(DemoMarketTest, StopCutsAStalledResponseInsteadOfWaitingForTheClient)
{
    std::promise<void> arrived;
    std::future<void> firstBytes = arrived.get_future();
    Reply reply;
    std::thread client([&] {
        CURL* curl = curl_easy_init();
        Perform(curl, Port, Exchange{ItemUrl + "&demo-fault=stall", "", kLongWaitMs},
                SignalFirstBytes, &arrived, reply);
        curl_easy_cleanup(curl);
    });
    ASSERT_EQ(firstBytes.wait_for(std::chrono::milliseconds(kLongWaitMs)),
              std::future_status::ready);
    Server->Stop();
    client.join();
    EXPECT_NE(reply.Code, CURLE_OK);
    EXPECT_NE(reply.Code, CURLE_OPERATION_TIMEDOUT) << "the server, not the client, ended it";
}

TEST_F(DemoMarketTest, StartFailsOnAPortThatIsTaken)
{
    MarketServer second(MarketServer::Options{});
    EXPECT_EQ(second.Start(Port), -1);
}

} // namespace
