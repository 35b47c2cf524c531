// The local marketplace simulator, exercised in-process over loopback with libcurl, the HTTP
// library the product uses: routing as a proxy and directly, fixtures, and every fault mode.
#include "ArchiveBook.h"
#include "Catalogue.h"
#include "DemoMarketFixture.h"
#include "FaultResponder.h"
#include "MarketServer.h"
#include "PercentCoding.h"
#include "RecordingTiming.h"
#include "TempFolder.h"
#include "extract/CItemPageParser.h"
#include "extract/ItemRecord.h"
#include "extract/PropertyState.h"
#include "extract/PublishSettings.h"
#include "platform/CodePage.h"
#include "platform/NetworkContext.h"
#include "platform/PageFetcher.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Shared by the running simulator and by the catalogues the tests build themselves. Bytes fetched
// can be compared with bytes computed here only while both use the same seed.
constexpr uint64_t kSeed = 7;
// Long enough for any loopback exchange, far shorter than the waits the fault modes make.
constexpr long kClientGivesUpMs = 1000;
// Used as a pause asked of the simulator and as a patient client's time limit. It is thirty times
// kClientGivesUpMs, so a client with the short limit leaves long before the pause ends.
constexpr int kLongWaitMs = 30000;

// Pages are GBK while this source is UTF-8, so markers must be converted before they are searched
// for: "到第" is six bytes here but four in a page.
std::string Gbk(const char* utf8)
{
    return CodePage::Utf8ToGbk(utf8);
}

// The defaults describe an exchange without an answer. Perform fills the fields after a failed
// transfer too, so a reply can carry an error in Code together with the status and the part of the
// body that arrived before it.
struct Reply
{
    CURLcode Code = CURLE_OK;
    long Status = 0;
    std::string ContentType;
    curl_off_t ContentLength = -1;
    std::string Location; // where a redirect points
    std::string Headers;  // every header line of the response
    std::string Body;
};

// Tests fill this by position, as in {url, host, timeout, pathAsIs}, so the order of the fields is
// part of their meaning and a new field belongs at the end. A URL alone gives a proxied GET with a
// limit of 20 seconds.
struct Exchange
{
    std::string Url{};
    std::string HostHeader{}; // set: ask the simulator directly, as the browser asks a web server
    long TimeoutMs = 20000;
    bool PathAsIs = false;
    std::string Cookie{};     // set: sent as the request's cookies
    std::string PostFields{}; // set: a POST of these form fields
};

// libcurl's write callback: a return value other than the number of bytes offered would make curl
// abort the transfer with a write error.
size_t KeepBody(char* data, size_t size, size_t count, void* reply)
{
    static_cast<Reply*>(reply)->Body.append(data, size * count);
    return size * count;
}

// Called by curl once for each header line, the status line included. The lines keep their line
// ends and are joined, so a test can search them for a header such as "Set-Cookie: ".
size_t KeepHeader(char* data, size_t size, size_t count, void* reply)
{
    static_cast<Reply*>(reply)->Headers.append(data, size * count);
    return size * count;
}

// The body goes to write and sink, while code, status and headers go to reply. Keeping them apart
// lets a caller stream a huge body elsewhere, or react to its first bytes, and still learn how the
// exchange ended.
void Perform(CURL* curl, int port, const Exchange& exchange, curl_write_callback write, void* sink,
             Reply& reply)
{
    // Drops the options of the previous exchange, such as its cookie or POST fields, but keeps the
    // handle's open connections, so later requests can reuse them.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, exchange.Url.c_str());
    const std::string proxy = "127.0.0.1:" + std::to_string(port);
    // Without a HostHeader the simulator acts as the proxy and sees the full address in the
    // request line. With one, the URL itself points at the simulator; the empty string also
    // switches off a proxy named in the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, exchange.HostHeader.empty() ? proxy.c_str() : "");
    curl_slist* headers = nullptr;
    const std::string host = "Host: " + exchange.HostHeader;
    if (!exchange.HostHeader.empty())
        headers = curl_slist_append(headers, host.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Without this option curl resolves "/../" itself, and the simulator would never see the path
    // the fixture-folder test sends.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, exchange.PathAsIs ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, exchange.TimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, KeepHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    if (!exchange.Cookie.empty())
        curl_easy_setopt(curl, CURLOPT_COOKIE, exchange.Cookie.c_str());
    // Setting this option turns the request into a POST, hence the check for empty. curl keeps the
    // pointer without copying the text, so the exchange has to outlive curl_easy_perform.
    if (!exchange.PostFields.empty())
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.PostFields.c_str());
    reply.Code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.Status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reply.ContentLength);
    // curl leaves this null when there was no such header, and the text belongs to the handle. It
    // is therefore copied into the reply before the handle is used again. The redirect address
    // below is treated the same way.
    const char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    reply.ContentType = type ? type : "";
    const char* location = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    reply.Location = location ? location : "";
    // curl does not copy the list, so it may be freed only after the transfer. The reset at the
    // start of the next exchange clears the handle's pointer to it.
    curl_slist_free_all(headers);
}

// Runs a simulator of its own for each test, on a free loopback port. Pages is built from the same
// seed without the server, so a test can fetch an address and compare the answer with what the
// catalogue makes directly.
class DemoMarketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixtures sit one level below the workspace, which leaves room for a file that exists
        // beside them but must not be served.
        fs::create_directories(Workspace / "fixtures");
        MarketServer::Options options;
        options.FixturesDir = (Workspace / "fixtures").string();
        options.Seed = kSeed;
        Server = std::make_unique<MarketServer>(options);
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // Start returns the port chosen.
        Port = Server->Start(0);
        // A failure here skips the rest of SetUp and the test body, but TearDown still runs. It
        // can do so because Curl starts as null, which curl_easy_cleanup accepts.
        ASSERT_GT(Port, 0);
        // One handle for the whole test, so that requests also travel on kept-alive connections.
        Curl = curl_easy_init();
    }

    void TearDown() override
    {
        // The client's kept-alive connections are closed before the server is destroyed.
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

    // Creates the parent folders as well, so a fixture such as "pic.example/a/b.jpg" needs no
    // preparation.
    void WriteFile(const fs::path& path, const std::string& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The relative name is the host, then the path with its query: the file for item 5 is
    // literally called "item.htm?id=5" inside the folder "item.taobao.com".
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
    // Without this check a catalogue that ignored its seed would pass the equality above.
    EXPECT_NE(item, Catalogue(market, kSeed + 1).ItemPage(3).Body);

    const std::string description = Gbk("描述加载中");
    const std::string pager = Gbk("到第");
    const std::string nothing = Gbk("没找到");
    EXPECT_GT(item.size(), 4096u);
    ASSERT_NE(item.find(description), std::string::npos);
    // Equal first and last positions mean that the marker occurs exactly once, so a reader that
    // stops at it cannot stop too early.
    EXPECT_EQ(item.find(description), item.rfind(description));
    EXPECT_GT(item.find(description), item.size() / 2) << "the marker sits near the end";
    EXPECT_EQ(item.find(pager), std::string::npos);
    EXPECT_EQ(item.find(nothing), std::string::npos);

    const Catalogue pages(market, kSeed);
    const std::string first = pages.ShopListPage(1).Body;
    // A list page holds several items, so a page number as high as the number of items lies well
    // past the last page.
    const std::string past = pages.ShopListPage(Catalogue::kItemCount).Body;
    EXPECT_NE(first.find(pager), std::string::npos);
    EXPECT_EQ(first.find(nothing), std::string::npos);
    // npos is the largest size_t and passes this check, so the line after it is the one that shows
    // the text is present. This one adds that it does not stand at offset 0.
    EXPECT_GT(past.find(nothing), 0u);
    EXPECT_NE(past.find(nothing), std::string::npos);
    EXPECT_EQ(past.find(pager), std::string::npos);
}

TEST(DemoMarketCatalogue, MallPagesHoldTheDescriptionPlaceholderOnlyAsTheirScriptWritesIt)
{
    const Catalogue pages(MarketSettings(), kSeed);
    for (const int id : ListingBook::FeatureIds(true)) {
        SCOPED_TRACE(id);
        const std::string page = pages.ItemPage(id, true).Body;
        EXPECT_EQ(page.find(Gbk("描述加载中")), std::string::npos);
        const std::string script = ItemPageWriter::kEscapedDescriptionMarker;
        const size_t written = page.find(script);
        ASSERT_NE(written, std::string::npos);
        EXPECT_EQ(written, page.rfind(script));
        // The page's script fills the box, so the box must already have been written when the
        // script runs.
        EXPECT_LT(page.find("<div id=\"J_DivItemDesc\""), written) << "the box comes before";
    }
    // Item 2001 exists for the mall only; asked for as a marketplace item, the same number is not
    // found.
    EXPECT_EQ(pages.ItemPage(2001, false).Status, 404);
}

struct PictureCase
{
    const char* Address;
    const char* Type;
};

// Reads the width and height of a baseline JPEG from its frame header, or of a PNG from IHDR.
std::pair<int, int> PictureSize(const std::string& bytes, const std::string& type)
{
    // Joins two bytes with the high one first, as both formats store numbers: 0x00 0x30 gives 48.
    // The casts keep a byte above 0x7F from being taken as negative.
    const auto word = [&bytes](size_t at) {
        return static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]);
    };
    // After the 8-byte signature, the 4-byte length and "IHDR", the width starts at offset 16 and
    // the height at 20. Reading the low halves at 18 and 22 is enough for sizes below 65536.
    if (type == "image/png")
        return {word(18), word(22)};
    // FF C0 starts the baseline frame header. Two bytes of marker, two of length and one of
    // precision put the height at +5 and the width at +7, the reverse of the PNG order.
    const size_t frame = bytes.find("\xFF\xC0");
    return {word(frame + 7), word(frame + 5)};
}

TEST(DemoMarketCatalogue, PicturesAreSmallJpegAndPngFilesThatFollowTheSeed)
{
    const PictureCase cases[] = {
        {"http://img01.taobaocdn.com/bao/uploaded/i1/TB1.jpg", "image/jpeg"},
        {"http://img02.taobaocdn.com/bao/uploaded/i2/TB1.jpg_430x430q90.jpg", "image/jpeg"},
        {"http://img04.taobaocdn.com/imgextra/i4/880001/TB2.JPG", "image/jpeg"},
        {"http://img01.taobaocdn.com/imgextra/i1/880001/TB2.jpeg", "image/jpeg"},
        {"http://img03.taobaocdn.com/imgextra/i3/880001/TB2.png", "image/png"},
        {"http://img03.taobaocdn.com/imgextra/i3/880001/TB2.PNG", "image/png"},
    };
    const Catalogue pages(MarketSettings(), kSeed);
    std::set<std::string> distinct;
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.Address);
        const RequestTarget target = RequestTarget::Parse(c.Address, "");
        MarketPage picture;
        ASSERT_EQ(pages.Find(target, picture), 1);
        EXPECT_EQ(picture.ContentType, c.Type);
        const std::string& bytes = picture.Body;
        if (picture.ContentType == "image/png") {
            // The explicit length is needed because the signature holds zero bytes, at which a
            // plain literal would end.
            EXPECT_EQ(bytes.substr(0, 16), std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16));
            EXPECT_EQ(bytes.substr(bytes.size() - 8), "IEND\xAE\x42\x60\x82");
        } else {
            EXPECT_EQ(bytes.substr(0, 11), std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
        }
        const auto [width, height] = PictureSize(bytes, picture.ContentType);
        // Multiples of 8 from 16 to 48 are whole JPEG blocks, so the accepted sizes are 16, 24,
        // 32, 40 and 48.
        EXPECT_TRUE(width >= 16 && width <= 48 && width % 8 == 0) << width;
        EXPECT_TRUE(height >= 16 && height <= 48 && height % 8 == 0) << height;
        MarketPage again;
        // A newly built catalogue must give the same bytes, so a picture depends on its address
        // and the seed and not on what was asked for earlier.
        Catalogue(MarketSettings(), kSeed).Find(target, again);
        EXPECT_EQ(again.Body, bytes);
        Catalogue(MarketSettings(), kSeed + 1).Find(target, again);
        EXPECT_NE(again.Body, bytes);
        distinct.insert(bytes);
    }
    EXPECT_EQ(distinct.size(), std::size(cases)) << "each address its own picture";
}

// A JPEG without its comment segments, when its segments up to the scan are whole; empty when a
// segment's length runs past the file.
std::string JpegWithoutComments(const std::string& bytes)
{
    // The start-of-image marker has no length field, so it is copied before the walk over the
    // segments begins.
    std::string kept = bytes.substr(0, 2);
    size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == '\xFF') {
        // The length counts its own two bytes but not the two of the marker. For FF FE 00 05 it is
        // 5, three bytes of text follow, and the next segment starts 7 bytes on.
        const size_t length = static_cast<size_t>(static_cast<uint8_t>(bytes[at + 2]) << 8 |
                                                  static_cast<uint8_t>(bytes[at + 3]));
        if (length < 2 || at + 2 + length > bytes.size())
            return std::string();
        const char marker = bytes[at + 1];
        // From the start of scan on, compressed data follows without segment lengths, so the rest
        // is copied whole and the walk ends here.
        if (marker == '\xDA')
            return kept + bytes.substr(at);
        if (marker != '\xFE')
            kept += bytes.substr(at, 2 + length);
        at += 2 + length;
    }
    // Reached when the segments end without a scan; the empty result then differs from any real
    // picture.
    return std::string();
}

// A PNG without its private chunks, when every chunk is whole and its check sum right; empty
// otherwise.
std::string PngWithoutPrivateChunks(const std::string& bytes)
{
    const auto number = [&bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    std::string kept = bytes.substr(0, 8);
    for (size_t at = 8; at < bytes.size();) {
        // A chunk has 12 bytes besides its data: length, type and check sum. The first test keeps
        // the subtraction in the second from wrapping. In a file of 100 bytes, a chunk at 60 may
        // hold at most 28 bytes of data.
        if (at + 12 > bytes.size() || number(at) > bytes.size() - at - 12)
            return std::string();
        const size_t length = number(at);
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        // The check sum covers the type and the data but not the length field, hence the start at
        // +4 and the length + 4 bytes.
        if (crc32(0, typeAndData, static_cast<uInt>(length + 4)) != number(at + 8 + length))
            return std::string();
        // In PNG, a lower-case second letter of the chunk type marks a private chunk, which
        // decoders that do not know it pass over.
        const bool isPrivate = std::islower(static_cast<unsigned char>(bytes[at + 5]));
        if (!isPrivate)
            kept += bytes.substr(at, length + 12);
        at += length + 12;
    }
    return kept;
}

TEST(DemoMarketCatalogue, PicturesOfAFileSizeAreTheSmallPicturesWithFillerThatDecodersPassOver)
{
    struct SizeCase
    {
        const char* Address;
        size_t Kilobytes;
    };
    const SizeCase cases[] = {
        {"http://img01.taobaocdn.com/bao/uploaded/i1/TB1.jpg", 1},
        {"http://img02.taobaocdn.com/bao/uploaded/i2/TB1.jpg_430x430q90.jpg", 120},
        {"http://img04.taobaocdn.com/imgextra/i4/880001/TB2.JPEG", 300},
        {"http://img03.taobaocdn.com/imgextra/i3/880001/TB2.png", 8},
        {"http://img03.taobaocdn.com/imgextra/i3/880001/TB2.PNG", 120},
    };
    const Catalogue small(MarketSettings(), kSeed);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.Address);
        const RequestTarget target = RequestTarget::Parse(c.Address, "");
        MarketPage expected;
        MarketPage picture;
        ASSERT_EQ(small.Find(target, expected), 1);
        ASSERT_EQ(Catalogue(MarketSettings(), kSeed, c.Kilobytes * 1024).Find(target, picture), 1);
        EXPECT_EQ(picture.ContentType, expected.ContentType);
        EXPECT_GE(picture.Body.size(), c.Kilobytes * 1024);
        // The filler may overshoot the size by at most 16 bytes: a picture of 1 KB has between
        // 1024 and 1040.
        EXPECT_LE(picture.Body.size(), c.Kilobytes * 1024 + 16) << "about the size asked for";
        const bool png = picture.ContentType == "image/png";
        // With the filler segments or chunks taken out, the small picture must come back byte for
        // byte, so the padding has not touched the image data.
        EXPECT_EQ(png ? PngWithoutPrivateChunks(picture.Body) : JpegWithoutComments(picture.Body),
                  expected.Body);
    }
}

TEST(DemoMarketCatalogue, PicturesWithoutAFileSizeAreTheBytesTheyAlwaysWere)
{
    // Digests of the pictures as the simulator made them before pictures could be made larger.
    const std::pair<const char*, uint64_t> cases[] = {
        {"http://img01.taobaocdn.com/bao/uploaded/i1/TB1.jpg", 12664385450008716018ULL},
        {"http://img03.taobaocdn.com/imgextra/i3/880001/TB2.PNG", 16414556593163544443ULL},
    };
    // The digests belong to seed 1, not to kSeed, and hold only for that seed.
    const Catalogue pages(MarketSettings(), 1);
    for (const auto& [address, digest] : cases) {
        MarketPage picture;
        ASSERT_EQ(pages.Find(RequestTarget::Parse(address, ""), picture), 1);
        // A 64-bit FNV-1a hash: each byte is first XORed in, then the multiplication follows. The
        // cast keeps bytes above 0x7F from being sign-extended over the upper bits.
        uint64_t hash = 0xcbf29ce484222325ULL;
        for (const char byte : picture.Body)
            hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001b3ULL;
        EXPECT_EQ(hash, digest) << address;
    }
}

// What the extraction takes from an item page's bytes, with the shipped templates.
std::vector<std::string> ExtractedFromBytes(const std::string& page)
{
    ItemRecord record;
    record.PageText = page;
    record.AttributeBlock = CItemPageParser::CutMarketAttributeBlock(page);
    // Has to run before BuildPropertyStrings, which is given the category id found here.
    CItemPageParser::ExtractPriceAndCategory(record);
    std::string pictureUrl;
    CItemPageParser::GetMainPictureName(page, pictureUrl, record.PictureName);
    PropertyState state;
    // The templates are read from the source tree, so the result depends on the files kept under
    // res/moban.
    state.Caches.Folder = std::string(KELVO_SOURCE_DIR) + "/res/moban/";
    const PropertyStrings strings =
        CItemPageParser::BuildPropertyStrings(record.CategoryId, record, PublishSettings(), state);
    // Returning the fields as one list lets a single comparison cover the whole extraction, and a
    // failure shows both lists.
    return {CItemPageParser::GetRawTitle(record, MarketSettings()),
            record.CategoryId,
            record.Price,
            pictureUrl,
            record.AttributeBlock,
            strings.Attributes.PropertyIds,
            strings.Attributes.InputPropertyIds,
            strings.Attributes.InputPropertyValues,
            strings.SkuString,
            strings.PropertyAliases};
}

TEST(DemoMarketCatalogue, PaddedItemPagesAreAboutTheSizeAskedForAndExtractAsWritten)
{
    constexpr size_t PageKb = 64;
    const MarketSettings market;
    const Catalogue written(market, kSeed);
    // The 0 leaves pictures at their small size; the last argument sets the size item pages are
    // padded to.
    const Catalogue padded(market, kSeed, 0, PageKb * 1024);
    int items = 0;
    for (const bool mall : {false, true}) {
        for (int id = 1; id <= 3000; ++id) {
            DemoListing listing;
            // Ids without a listing are passed over, so the range can be walked without knowing
            // which items exist. The count at the end keeps the test from passing when hardly any
            // are found.
            if (!written.Listing(id, mall, listing))
                continue;
            ++items;
            const std::string page = padded.ItemPage(id, mall).Body;
            EXPECT_GE(page.size(), PageKb * 1024) << id;
            // Padding may exceed the target by up to 512 bytes, which allows 65536 to 66048 bytes
            // here.
            EXPECT_LE(page.size(), PageKb * 1024 + 512) << id;
            EXPECT_EQ(ExtractedFromBytes(page), ExtractedFromBytes(written.ItemPage(id, mall).Body))
                << id;
        }
    }
    EXPECT_GT(items, 90);
}

TEST_F(DemoMarketTest, RoutesProxyRequestsByTheirTargetAndDirectRequestsByTheirHost)
{
    const std::string self = "127.0.0.1:" + std::to_string(Port);
    const std::string list =
        std::string("http://shopsearch.taobao.com") + Catalogue::ShopListAddress();
    const std::string html = "text/html; charset=gbk";
    struct Case
    {
        Exchange Request;
        long Status;
        std::string Type;
        const char* Contains;
    };
    // Rows with one string use the simulator as a proxy; rows with two ask it directly and name
    // the site in the Host header. Ids belong to a host: 2001 is found on the mall host and gives
    // 404 on the marketplace host, while 1001 behaves the other way round.
    const Case cases[] = {
        {{ItemUrl}, 200, html, "描述加载中"},
        {{"http://" + self + "/item.htm?id=3", "item.taobao.com"}, 200, html, "描述加载中"},
        {{"http://" + self + "/", self}, 200, html, "热卖宝贝"},
        {{"http://www.taobao.com/"}, 200, html, "热卖宝贝"},
        {{"http://shopsearch.taobao.com/?browseType=&search=y"}, 200, html, "J_ShopAsynSearchURL"},
        {{list + "&pageNum=2"}, 200, html, "到第"},
        {{list + "&pageNum=99"}, 200, html, "没找到"},
        {{"http://item.taobao.com/item.htm?id=999"}, 200, html, "描述加载中"},
        {{"http://item.taobao.com/item.htm?id=1003"}, 200, html, "zoomInLink"},
        {{"http://item.taobao.com/zoom.htm?id=1003"}, 200, html, "denali:zoomInLink"},
        {{"http://detail.tmall.com/item.htm?id=2001"}, 200, html, "J_ImgBooth"},
        {{"http://dsc.taobaocdn.com/i1/1001/desc.htm"}, 200, html, "var desc='<p"},
        {{"http://dsc.taobaocdn.com/i2/1002/desc.htm?var=desc"}, 200, html, "var desc='&lt;p"},
        {{"http://img01.taobaocdn.com/bao/uploaded/i1/T.jpg_8x8.jpg"}, 200, "image/jpeg", "JFIF"},
        {{"http://img12.taobaocdn.com/imgextra/i12/1/T2.PNG"}, 200, "image/png", "PNG"},
        {{"http://item.taobao.com/item.htm?id=1000"}, 404, html, "404"},
        {{"http://item.taobao.com/item.htm?id=2001"}, 404, html, "404"},
        {{"http://detail.tmall.com/item.htm?id=1001"}, 404, html, "404"},
        {{"http://dsc.taobaocdn.com/i1/1002/desc.htm"}, 404, html, "404"},
        {{"http://dsc.taobaocdn.com/i1/1005/desc.htm"}, 404, html, "404"},
        {{"http://img01.taobaocdn.com/tps/i1/dot.gif"}, 404, html, "404"},
        {{"http://nowhere.example/"}, 404, html, "404"},
        {{"http://s.taobao.com/?q=K105"}, 404, html, "404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Request.Url + " Host: " + c.Request.HostHeader);
        const Reply reply = Fetch(c.Request);
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(reply.Status, c.Status);
        EXPECT_EQ(reply.ContentType, c.Type);
        // The bodies are GBK, so the expected text is converted first; ASCII markers such as
        // "JFIF" pass through unchanged.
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
    // A sidecar wins over the extension, as page.htm served as text/plain shows, and the line end
    // after its type is dropped. Without one, .jpg gives image/jpeg and a name without an
    // extension gives GBK HTML. A path ending in "/" is served from index.html.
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
    // Tries dot segments through the proxy, dot segments on a direct request, and ".." as the host
    // name. In the last case, joining host and path would give fixtures/../outside.html, the very
    // file written above.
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
    // The marker occurs once in an item page, so erasing its first occurrence gives the whole page
    // expected from the nomarker mode.
    std::string withoutMarker = page;
    withoutMarker.erase(withoutMarker.find(marker), marker.size());
    struct Case
    {
        const char* Query;
        long Status;
        std::string Body; // empty: any
    };
    // An unknown mode is answered with 400 rather than ignored, so a misspelt fault cannot pass
    // for a normal answer. With short pauses, delay and drip still deliver the complete page.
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
        if (!c.Body.empty()) {
            EXPECT_EQ(reply.Body, c.Body);
        }
    }
    // A mall page without its marker: the page's script writes an empty description box.
    const std::string mall =
        Fetch("http://detail.tmall.com/item.htm?id=2001&demo-fault=nomarker").Body;
    EXPECT_EQ(mall.find(ItemPageWriter::kEscapedDescriptionMarker), std::string::npos);
    // The script statement itself stays in the page; only the text it writes is gone.
    EXPECT_NE(mall.find("innerHTML = \"\";"), std::string::npos);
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
    // The first piece is sent at once and the pause of 30 seconds begins after it. A client that
    // leaves after one second therefore holds exactly kDripPiece bytes.
    EXPECT_EQ(dripping.Body, page.substr(0, FaultPlan::kDripPiece)) << "one piece, then a pause";

    const Reply cut = Fetch(ItemUrl + "&demo-fault=reset");
    EXPECT_EQ(cut.Code, CURLE_RECV_ERROR);
    EXPECT_EQ(cut.Status, 200);
    // The headers promise the full length although only half the body follows, so the client can
    // tell a cut answer from a complete one.
    EXPECT_EQ(cut.ContentLength, static_cast<curl_off_t>(page.size()));
    EXPECT_EQ(cut.Body, page.substr(0, page.size() / 2));

    // No demo-ms is given: the simulator sends half the page and then keeps the connection open,
    // so here it is the client's limit that ends the exchange.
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
    std::string Marker{};
    // The number of bytes kept between pieces. It must be at least the marker's length less one,
    // or a marker split over two pieces could be missed.
    size_t Keep = 0;
    size_t Total = 0;
    bool MarkerSeen = false;
    std::string Tail{};

    static size_t Take(char* data, size_t size, size_t count, void* self)
    {
        auto& scan = *static_cast<StreamScan*>(self);
        scan.Tail.append(data, size * count);
        scan.Total += size * count;
        // The search runs before the tail is trimmed, over the bytes kept from earlier pieces and
        // the whole new one. MarkerSeen stays set once found, because the marker itself may be
        // trimmed away later.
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
        // Keeping as many bytes as an ordinary page has makes the final Tail directly comparable
        // with that page.
        StreamScan scan{Gbk("描述加载中"), page.size()};
        Reply reply;
        const Exchange exchange{ItemUrl + "&demo-fault=huge" +
                                (atEnd ? "&demo-marker=at-end" : "")};
        Perform(Curl, Port, exchange, StreamScan::Take, &scan, reply);
        ASSERT_EQ(reply.Code, CURLE_OK);
        EXPECT_EQ(scan.Total, FaultResponder::kHugeBodySize);
        EXPECT_EQ(scan.MarkerSeen, atEnd);
        if (atEnd) {
            // With the marker asked for at the end, the huge body closes with the complete
            // ordinary page, not merely with the marker.
            EXPECT_EQ(scan.Tail, page);
        }
    }
}

// An item of a shop list page as the list reader cuts it: the title up to "</a>", the link between
// the escaped quotes of its href.
struct ListedItem
{
    std::string Title;
    std::string Link;
};

// Every "item-name" of a list page, 50 bytes on after each, up to the pager "到第" that follows
// the first of them.
std::vector<ListedItem> ReadShopList(const std::string& page)
{
    std::vector<ListedItem> items;
    const size_t first = page.find("item-name");
    // If the pager is missing, npos is larger than any offset and the loop reads to the end of the
    // page. If there is no item at all, the search starts at npos, finds nothing, and the loop is
    // not entered.
    const size_t pager = page.find(Gbk("到第"), first);
    for (size_t at = first; at != std::string::npos && at < pager;
         at = page.find("item-name", at + 50)) {
        const size_t href = page.find("href=", at);
        const size_t quote = page.find('"', href + 20);
        const size_t open = page.find('>', quote);
        const size_t close = page.find("</a>", open);
        // The href value stands between escaped quotes. Five characters of "href=", a backslash
        // and a quote put its start at +7, and the backslash before the closing quote is why 8
        // rather than 7 is taken off the length.
        items.push_back(
            {page.substr(open + 1, close - open - 1), page.substr(href + 7, quote - href - 8)});
    }
    return items;
}

// The list address a shop page names, as the list reader takes it from the body mark-up: the
// value of "J_ShopAsynSearchURL" up to the next space, quotes dropped, "&amp;" back to "&".
std::string NamedListAddress(const std::string& page)
{
    const size_t marker = page.find("J_ShopAsynSearchURL");
    if (marker == std::string::npos)
        return "";
    const size_t value = page.find("value=", marker);
    // The 6 skips "value=". The search for the closing space starts a little further on, and the
    // text between the two is the still quoted address.
    std::string address = page.substr(value + 6, page.find(' ', value + 10) - value - 6);
    for (size_t at = address.find('"'); at != std::string::npos; at = address.find('"'))
        address.erase(at, 1);
    // Erases the four characters "amp;" after each '&', so "a&amp;b" becomes "a&b".
    for (size_t at = address.find("&amp;"); at != std::string::npos; at = address.find("&amp;"))
        address.erase(at + 1, 4);
    return address;
}

// The replacement contains no space, so the search from the start comes to an end: "a b" becomes
// "a&#9;b".
std::string SpacesAsTabs(std::string title)
{
    for (size_t at = title.find(' '); at != std::string::npos; at = title.find(' '))
        title.replace(at, 1, "&#9;");
    return title;
}

TEST_F(DemoMarketTest, ShopPagesNameTheirListsOrNone)
{
    struct Case
    {
        const char* Url;
        const char* ListAddress; // "": the page names none
    };
    const Case cases[] = {
        {"http://shopsearch.taobao.com/?browseType=&search=y",
         "/i/asynSearch.htm?mid=w-1&search=y"},
        {"http://bigshop.taobao.com/?browseType=&search=y",
         "/i/asynSearch.htm?mid=w-2&wid=2&search=y&orderType=newOn_desc"},
        {"http://bigshop.taobao.com/category-1001.htm",
         "/i/asynSearch.htm?mid=w-2&wid=2&search=y&catId=1001"},
        {"http://oddshop.taobao.com/?browseType=&search=y",
         "/i/asynSearch.htm?mid=w-3&wid=3&search=y"},
        {"http://closedshop.taobao.com/?browseType=&search=y", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const Reply reply = Fetch(c.Url);
        EXPECT_EQ(reply.Status, 200);
        EXPECT_EQ(reply.ContentType, "text/html; charset=gbk");
        EXPECT_EQ(NamedListAddress(reply.Body), c.ListAddress);
    }
    EXPECT_NE(Fetch(cases[1].Url).Body.find("search=y&amp;orderType"), std::string::npos)
        << "the value is mark-up: its '&' are written as entities";
    // The shop whose page names no list address does not answer at the usual one either.
    EXPECT_EQ(Fetch("http://closedshop.taobao.com/i/asynSearch.htm?pageNum=1").Status, 404);
}

TEST_F(DemoMarketTest, ShopListsGoPageByPageToNothingFoundListingOnlyCatalogueItems)
{
    struct Case
    {
        const char* ShopUrl;
        int Pages;
        int PerPage;
        int LastPageItems;
        int FirstId;
        int Step;
        bool TabbedTitles;
    };
    // The numbers fix which ids a list holds. The first shop has two pages of 5 and one of 2, ids
    // 1 to 12. The category takes each twentieth id, 48 of them from 20 to 960. The last shop has
    // 12, 12 and 6 items, ids 201 to 230.
    const Case cases[] = {
        {"http://shopsearch.taobao.com/?browseType=&search=y", 3, 5, 2, 1, 1, false},
        {"http://bigshop.taobao.com/?browseType=&search=y", 40, 24, 24, 1, 1, false},
        {"http://bigshop.taobao.com/category-1001.htm", 2, 24, 24, 20, 20, false},
        {"http://oddshop.taobao.com/?browseType=&search=y", 3, 12, 6, 201, 1, true},
    };
    const std::string pager = Gbk("到第");
    const std::string nothing = Gbk("没找到");
    for (const Case& c : cases) {
        const std::string shopUrl = c.ShopUrl;
        // Cuts the shop address after ".com", because the list address named by the page starts at
        // the root of the host.
        const std::string base = shopUrl.substr(0, shopUrl.find(".com") + 4);
        const std::string list = base + NamedListAddress(Fetch(shopUrl).Body);
        // Runs on across the pages, so an item that is skipped, repeated or out of order makes the
        // links after it fail.
        int id = c.FirstId;
        // Goes one page past the last, which must report that nothing was found and hold neither a
        // pager nor an item.
        for (int number = 1; number <= c.Pages + 1; ++number) {
            SCOPED_TRACE(list + " page " + std::to_string(number));
            const std::string page = Fetch(list + "&pageNum=" + std::to_string(number)).Body;
            if (number > c.Pages) {
                EXPECT_GT(page.find(nothing), 0u);
                EXPECT_NE(page.find(nothing), std::string::npos);
                EXPECT_EQ(page.find(pager), std::string::npos);
                EXPECT_EQ(page.find("item-name"), std::string::npos);
                continue;
            }
            EXPECT_EQ(page.find(nothing), std::string::npos);
            // The item after the pager must not be counted: a reader that missed the pager would
            // return one item more than the page lists.
            EXPECT_NE(page.find("item-name", page.find(pager)), std::string::npos)
                << "a recommendation follows the pager";
            const std::vector<ListedItem> items = ReadShopList(page);
            ASSERT_EQ(static_cast<int>(items.size()),
                      number < c.Pages ? c.PerPage : c.LastPageItems);
            for (const ListedItem& item : items) {
                EXPECT_EQ(item.Link, "//item.taobao.com/item.htm?id=" + std::to_string(id));
                DemoListing listing;
                ASSERT_EQ(Pages.Listing(id, false, listing), 1) << item.Link;
                EXPECT_EQ(
                    item.Title,
                    Gbk((c.TabbedTitles ? SpacesAsTabs(listing.Title) : listing.Title).c_str()));
                id += c.Step;
            }
        }
    }
    // Every listed address is an item page the catalogue serves.
    EXPECT_EQ(Fetch("http://item.taobao.com/item.htm?id=960").Status, 200);
}

TEST_F(DemoMarketTest, EveryFaultModeAppliesToListPages)
{
    const std::string list = "http://bigshop.taobao.com/i/asynSearch.htm?mid=w-2&pageNum=3";
    // Fetched without a fault, this is the reference for the modes below that deliver the whole
    // page or its first half.
    const std::string page = Fetch(list).Body;
    const std::string half = page.substr(0, page.size() / 2);
    ASSERT_EQ(ReadShopList(page).size(), 24u);
    struct Case
    {
        const char* Fault;
        CURLcode Code;
        long Status;
        std::string Body; // empty: any
    };
    const Case cases[] = {
        {"refuse", CURLE_RECV_ERROR, 0, ""},
        {"delay&demo-ms=20", CURLE_OK, 200, page},
        {"drip&demo-ms=1", CURLE_OK, 200, page},
        {"reset", CURLE_RECV_ERROR, 200, half},
        {"stall", CURLE_OPERATION_TIMEDOUT, 200, half},
        {"404", CURLE_OK, 404, ""},
        {"500", CURLE_OK, 500, ""},
        {"nomarker", CURLE_OK, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        // The short limit applies to each mode. It ends the stalled answer after half a page,
        // while the delays of 20 and 1 ms are short enough for complete answers.
        const Reply reply = Fetch(list + "&demo-fault=" + c.Fault, kClientGivesUpMs);
        EXPECT_EQ(reply.Code, c.Code);
        EXPECT_EQ(reply.Status, c.Status);
        if (!c.Body.empty()) {
            EXPECT_EQ(reply.Body, c.Body);
        }
    }
    const std::string stripped = Fetch(list + "&demo-fault=nomarker").Body;
    EXPECT_EQ(stripped.find(Gbk("到第")), std::string::npos);
    // The 24 listed items and the recommendation behind the former place of the pager make 25.
    EXPECT_EQ(ReadShopList(stripped).size(), 25u) << "without its pager the page reads on";

    StreamScan scan{Gbk("到第"), page.size()};
    Reply huge;
    Perform(Curl, Port, Exchange{list + "&demo-fault=huge&demo-marker=at-end"}, StreamScan::Take,
            &scan, huge);
    ASSERT_EQ(huge.Code, CURLE_OK);
    EXPECT_EQ(scan.Total, FaultResponder::kHugeBodySize);
    EXPECT_EQ(scan.Tail, page);
}

const char kArchive[] = "http://upload.taobao.com";
const char kHistoryUrl[] = "http://upload.taobao.com/auction/goods/goods_in_history.htm";
const char kArchiveListUrl[] =
    "http://upload.taobao.com/auction/merchandise/auction_list.htm?type=4";
const char kLoginUrl[] = "http://login.taobao.com/member/login.jhtml";
// The name and value the login sets for a seller with archived items. kEmptySellerCookie stands
// for a seller who is known but has none, so the two tell an empty archive from a missing login.
const char kSellerCookie[] = "demo_login=demo_seller";
const char kEmptySellerCookie[] = "demo_login=demo_empty";

// The id goes between a fixed prefix and ".jhtml": "30001" gives a path ending in
// item_detail-0dbh-30001.jhtml. ReadArchiveRows takes the same prefix off again.
std::string ArchiveItemUrl(const std::string& id)
{
    return std::string(kArchive) + "/auction/item_detail-0dbh-" + id + ".jhtml";
}

TEST_F(DemoMarketTest, ArchiveSendsVisitorsToTheLoginThatLogsInADemoSellerAndGoesBack)
{
    const std::string encodedHistory =
        "http%3A%2F%2Fupload.taobao.com%2Fauction%2Fgoods%2Fgoods_in_history.htm";
    struct Visit
    {
        std::string Url;
        std::string Cookie;
        std::string Location;
    };
    // No cookie, a foreign cookie and an unknown seller all lead to the login, which is handed the
    // address asked for in encoded form. Encoding keeps that address whole: its "&page=2" travels
    // as "%26page%3D2" and does not become a parameter of the login. Known sellers are sent from
    // the history address to the list, even when another cookie comes first.
    const Visit visits[] = {
        {kHistoryUrl, "", std::string(kLoginUrl) + "?redirectURL=" + encodedHistory},
        {std::string(kArchiveListUrl) + "&page=2", "other=1",
         std::string(kLoginUrl) +
             "?redirectURL=http%3A%2F%2Fupload.taobao.com%2Fauction%2Fmerchandise%2F"
             "auction_list.htm%3Ftype%3D4%26page%3D2"},
        {ArchiveItemUrl("30001"), "demo_login=nobody",
         std::string(kLoginUrl) + "?redirectURL=http%3A%2F%2Fupload.taobao.com%2Fauction%2Fitem_"
                                  "detail-0dbh-30001.jhtml"},
        {kHistoryUrl, std::string("a=b; ") + kSellerCookie, kArchiveListUrl},
        {kHistoryUrl, kEmptySellerCookie, kArchiveListUrl},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.Url + " Cookie: " + v.Cookie);
        Exchange exchange{v.Url};
        exchange.Cookie = v.Cookie;
        // Perform does not ask curl to follow redirects, so the 302 itself is seen and its target
        // can be read from Location.
        const Reply reply = Fetch(exchange);
        EXPECT_EQ(reply.Status, 302);
        EXPECT_EQ(reply.Location, v.Location);
    }

    const std::string form = Fetch(visits[0].Location).Body;
    EXPECT_NE(form.find("<form id=\"J_LoginForm\" method=\"post\" action=\"/member/login.jhtml\">"),
              std::string::npos);
    EXPECT_NE(form.find("name=\"redirectURL\" value=\"" + std::string(kHistoryUrl) + "\""),
              std::string::npos);

    struct Login
    {
        std::string Fields;
        long Status;
        std::string Location; // empty: none
        std::string Cookie;   // empty: none set
    };
    const std::string home = "http://www.taobao.com/";
    // The login is kept for 2592000 seconds, which is 30 days, and holds for all hosts under the
    // domain.
    const std::string cookieTail = "; Domain=.taobao.com; Path=/; Max-Age=2592000";
    // The address to return to is accepted only within the marketplace. A foreign host, or an
    // address with an encoded line break that could start another header line, is replaced by the
    // home page. An empty password or an unknown name shows the form again with status 200 and no
    // cookie.
    const Login logins[] = {
        {"username=demo_seller&password=demo&redirectURL=" + encodedHistory, 302, kHistoryUrl,
         kSellerCookie + cookieTail},
        {"redirectURL=http%3A%2F%2Fwww.taobao.com%2F&username=demo_empty&password=x", 302, home,
         kEmptySellerCookie + cookieTail},
        // The login never sends a browser away from the marketplace.
        {"username=demo_seller&password=x&redirectURL=http%3A%2F%2Fnowhere.example%2F", 302, home,
         kSellerCookie + cookieTail},
        {"username=demo_seller&password=x&redirectURL=http%3A%2F%2Fwww.taobao.com%0D%0AX%3A1", 302,
         home, kSellerCookie + cookieTail},
        {"username=demo_seller&password=&redirectURL=" + encodedHistory, 200, "", ""},
        {"username=nobody&password=x&redirectURL=" + encodedHistory, 200, "", ""},
    };
    for (const Login& l : logins) {
        SCOPED_TRACE(l.Fields);
        Exchange exchange{kLoginUrl};
        exchange.PostFields = l.Fields;
        const Reply reply = Fetch(exchange);
        EXPECT_EQ(reply.Status, l.Status);
        EXPECT_EQ(reply.Location, l.Location);
        // The 12 characters of "Set-Cookie: " are skipped below, and the text after them is
        // compared over the length of the expected cookie.
        const size_t set = reply.Headers.find("Set-Cookie: ");
        EXPECT_EQ(set == std::string::npos ? "" : reply.Headers.substr(set + 12, l.Cookie.size()),
                  l.Cookie);
        if (l.Status == 200) {
            EXPECT_NE(reply.Body.find(Gbk("账户名或密码错误")), std::string::npos);
        }
    }
    Exchange elsewhere{ItemUrl};
    elsewhere.PostFields = "username=demo_seller&password=x";
    EXPECT_EQ(Fetch(elsewhere).Status, 404) << "only the login form takes a POST";
}

// The archive key of each row of an archive list page, cut as the history list reads the page:
// "with-sid", its "title=" and "href=", the small picture when it comes before the row's "=desc".
struct ArchiveRow
{
    std::string Title;
    std::string Key;
};

std::vector<ArchiveRow> ReadArchiveRows(const std::string& page)
{
    const std::string prefix = std::string(kArchive) + "/auction/item_detail-0dbh-";
    std::vector<ArchiveRow> rows;
    // Skips the first 2000 bytes as the history list does, so the caller has to pass the body
    // mark-up, whose rows begin beyond that point.
    for (size_t row = page.find("with-sid", 2000); row != std::string::npos;
         row = page.find("with-sid", row + 1)) {
        const size_t desc = page.find("=desc", row);
        const size_t title = page.find("title=", row);
        const size_t href = page.find("href=", title + 10);
        const size_t quote = page.find('"', href + 15);
        std::string text = page.substr(title + 6, href - title - 6);
        // The text still ends with the space before "href=". A quoted title loses both quotes and
        // that space, three characters in all; an unquoted one loses only the space.
        text = text[0] == '"' ? text.substr(1, text.size() - 3) : text.substr(0, text.size() - 1);
        std::string key = page.substr(href + 6, quote - href - 6);
        const size_t picture = page.find("/bao/uploaded/i", quote);
        // A picture that comes after "=desc" is left out of the key, and so is a missing one,
        // whose position is npos.
        if (picture < desc) {
            const size_t end = page.find(".jpg_sum.jpg", picture + 15);
            key += "&" + page.substr(picture + 15, end - picture - 15);
        }
        key.erase(0, prefix.size());
        // The page suffix is taken from the middle of the key, where it stands between the id and
        // the picture part. What remains is "30001", or "30001&" followed by the picture path.
        key.erase(key.find(".jhtml"), 6);
        rows.push_back({text, key});
    }
    return rows;
}

// The page number the pager marks as current: "curr-page", then "selected", then "gotoPage('N')".
int CurrentArchivePage(const std::string& page)
{
    const size_t current = page.find("curr-page", 200);
    const size_t selected = page.find("selected", current + 2);
    const size_t call = page.find("gotoPage", selected + 2);
    // Ten characters cover "gotoPage('", so from gotoPage('3') the text "3" is cut. The order of
    // the three searches matters, since the pager may hold other calls before the selected one.
    return std::atoi(page.substr(call + 10, page.find("')", call + 2) - call - 10).c_str());
}

// Drops the head and the six characters of the tag itself, so that offsets count from the start of
// the body, as the row reader expects.
std::string BodyOf(const std::string& page)
{
    return page.substr(page.find("<body>") + 6);
}

TEST_F(DemoMarketTest, ArchiveListPagesOfTenWithPagerFooterAndEveryRowForm)
{
    const ArchiveBook archive(kSeed);
    const std::string nextPage = Gbk("下一页");
    const std::string footer = Gbk("版权所有");
    const int pages = 4;
    int index = 0;
    std::set<std::string> forms;
    for (int number = 1; number <= pages; ++number) {
        SCOPED_TRACE(number);
        Exchange exchange{std::string(kArchiveListUrl) + "&page=" + std::to_string(number)};
        exchange.Cookie = kSellerCookie;
        const Reply reply = Fetch(exchange);
        ASSERT_EQ(reply.Status, 200);
        const std::string body = BodyOf(reply.Body);
        EXPECT_GT(body.find("with-sid"), 2400u) << "rows begin after the first 2000 bytes";
        const std::vector<ArchiveRow> rows = ReadArchiveRows(body);
        // Three full pages of ten and a last one of four give 34 rows, which the check against
        // kArchiveSize after the loop confirms.
        ASSERT_EQ(rows.size(), number < pages ? 10u : 4u);
        for (const ArchiveRow& row : rows) {
            // The index runs on over the pages, so the rows must follow the archive's own order
            // without gaps.
            const ArchivedItem item = archive.Item(index++);
            EXPECT_EQ(row.Title, Gbk(item.Title.c_str()));
            const bool picture = item.Picture == ArchivePicture::BeforeDescription;
            // Only a picture written before the description becomes part of the key; for the other
            // two forms the key is the bare id.
            EXPECT_EQ(row.Key, item.Id + (picture ? "&" + item.PicturePath : ""));
            forms.insert(std::string(item.QuotedTitle ? "quoted" : "unquoted") + " title");
            forms.insert("picture " + std::to_string(static_cast<int>(item.Picture)));
        }
        EXPECT_EQ(CurrentArchivePage(body), number);
        EXPECT_EQ(body.find(nextPage) != std::string::npos, number < pages);
        EXPECT_GT(body.find(footer), body.rfind("with-sid"));
        EXPECT_NE(body.find("function gotoPage(page)"), std::string::npos);
    }
    EXPECT_EQ(index, ArchiveBook::kArchiveSize);
    // Two title forms and three picture positions make five entries. A smaller set would mean that
    // some row form was never read.
    EXPECT_EQ(forms.size(), 5u) << "both title forms, the picture before, after and missing";

    const std::string nothing = Gbk("没有找到符合条件的宝贝");
    struct Empty
    {
        const char* Cookie;
        const char* Page;
    };
    // There are two ways to an empty list: a seller without archived items, and a page after the
    // fourth and last.
    for (const Empty& e : {Empty{kEmptySellerCookie, ""}, Empty{kSellerCookie, "&page=5"}}) {
        SCOPED_TRACE(std::string(e.Cookie) + e.Page);
        Exchange exchange{std::string(kArchiveListUrl) + e.Page};
        exchange.Cookie = e.Cookie;
        const std::string body = BodyOf(Fetch(exchange).Body);
        EXPECT_GT(body.find(nothing), 0u);
        EXPECT_NE(body.find(nothing), std::string::npos);
        EXPECT_EQ(body.find("with-sid"), std::string::npos);
        EXPECT_EQ(body.find(nextPage), std::string::npos);
        EXPECT_NE(body.find(footer), std::string::npos);
    }
}

TEST_F(DemoMarketTest, ArchivedItemPagesGiveTheirFieldsBeforeTheirEndAndPicturesAreServed)
{
    const ArchiveBook archive(kSeed);
    const MarketSettings market;
    const std::string end = Gbk("关于淘宝");
    std::set<std::string> servers;
    for (int index = 0; index < ArchiveBook::kArchiveSize; ++index) {
        const ArchivedItem item = archive.Item(index);
        SCOPED_TRACE(item.Id);
        Exchange exchange{ArchiveItemUrl(item.Id)};
        exchange.Cookie = kSellerCookie;
        const Reply reply = Fetch(exchange);
        ASSERT_EQ(reply.Status, 200);
        const size_t marker = reply.Body.find(end);
        ASSERT_NE(marker, std::string::npos);
        EXPECT_EQ(marker, reply.Body.rfind(end));
        EXPECT_LT(reply.Body.size() - marker, 100u) << "the page ends soon after it";

        ItemRecord record;
        // Cuts the page right after the end marker, as for a reader that stops there, so the
        // fields must be found before it.
        record.PageText = reply.Body.substr(0, marker + end.size());
        // A value no item has: where an item has no location, extraction must leave the field as
        // it was.
        record.Location = "unchanged";
        CItemPageParser::ExtractArchivedFields(record);
        EXPECT_EQ(record.CategoryId, item.CategoryId);
        EXPECT_EQ(record.Price, item.Price);
        std::string location = Gbk(item.Location.c_str());
        // Extraction gives the location without spaces. Removing single bytes is harmless in GBK,
        // because the second byte of a character is never as low as 0x20.
        location.erase(std::remove(location.begin(), location.end(), ' '), location.end());
        EXPECT_EQ(record.Location, item.Location.empty() ? "unchanged" : location);

        // The main picture, from the key's picture path as the history batch forms its address.
        const std::string& path = item.PicturePath;
        // The digits before the first slash name the picture server: a path starting with "12/"
        // belongs to server 12.
        const std::string server = path.substr(0, path.find('/'));
        const Reply picture =
            Fetch("http://" + market.PictureHost(server) + "/bao/uploaded/i" + path + ".jpg");
        EXPECT_EQ(picture.Status, 200);
        EXPECT_EQ(picture.ContentType, "image/jpeg");
        servers.insert(server);
    }
    EXPECT_TRUE(servers.count("1") && servers.count("12")) << "one- and two-digit servers";

    struct Refused
    {
        std::string Id;
        const char* Cookie;
        long Status;
    };
    // A visitor is sent to the login, while another seller's item is simply not found. 30035 is
    // one past the 34 items that start at 30001, and a leading zero does not lead to the same
    // item.
    const Refused refused[] = {
        {"30001", "", 302},
        {"30001", kEmptySellerCookie, 404},
        {"30035", kSellerCookie, 404},
        {"030001", kSellerCookie, 404},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Id + " " + r.Cookie);
        Exchange exchange{ArchiveItemUrl(r.Id)};
        exchange.Cookie = r.Cookie;
        EXPECT_EQ(Fetch(exchange).Status, r.Status);
    }
}

// A write callback that drops the data and only reports that some came. The promise can be
// fulfilled once, so later pieces raise future_error; it is caught here because an exception must
// not pass through curl's C code.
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

// An item of the search results page: the id and address its link names, its title and price.
struct FoundItem
{
    int Id;
    std::string Link;
    std::string Title;
    std::string Price;
};

std::vector<FoundItem> ReadSearchResults(const std::string& page)
{
    std::vector<FoundItem> items;
    for (size_t at = page.find("<li class=\"item\">"); at != std::string::npos;
         at = page.find("<li class=\"item\">", at + 1)) {
        const size_t href = page.find("href=\"", at) + 6;
        const size_t quote = page.find('"', href);
        const size_t open = page.find('>', quote) + 1;
        const size_t close = page.find("</a>", open);
        // The sign "￥" takes two bytes in GBK, so the price starts two bytes after it and runs to
        // the next tag.
        const size_t price = page.find(Gbk("￥"), close) + 2;
        const std::string link = page.substr(href, quote - href);
        // Four characters skip "?id="; atoi reads the digits after them and stops at the first
        // other character.
        items.push_back({std::atoi(link.substr(link.find("?id=") + 4).c_str()), link,
                         page.substr(open, close - open),
                         page.substr(price, page.find('<', price) - price)});
    }
    return items;
}

// Both ends belong to the range, so IdRange(950, 959) gives ten ids.
std::vector<int> IdRange(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

TEST_F(DemoMarketTest, SearchListsTheItemsWhoseTitlesHoldEveryWordOfTheQuery)
{
    const std::string dress = "雪纺连衣裙 d1001";
    // One hundred characters of three bytes make 300 bytes, more than the search keeps of a query.
    std::string longChinese;
    for (int i = 0; i < 100; ++i)
        longChinese += "龙";
    struct Case
    {
        std::string Query; // the value of "q" as the address carries it
        std::string Shown; // the query as the page's title shows it (UTF-8 mark-up)
        std::vector<int> Ids;
    };
    // Item 5 carries the word itself. The other ten match because a word may be part of a longer
    // one, as "K105" is of "K1050".
    std::vector<int> k105 = IdRange(950, 959);
    k105.insert(k105.begin(), 5);
    // Words match whatever their case, and each of them must occur: "K105+k1050" leaves item 950
    // alone. The same query is understood in UTF-8 and in GBK. Queries are cut at 256 bytes
    // without splitting a character, so of the 300-byte one 85 characters (255 bytes) remain. An
    // empty query lists the first 48 items.
    const Case cases[] = {
        {"k105", "k105", k105},
        {"K105+k1050", "K105 k1050", {950}},
        {PercentEncoded(dress), dress, {1001}},
        {PercentEncoded(Gbk(dress.c_str())), dress, {1001}},
        {"IPHONE", "IPHONE", {2001}},
        {"k105+%E9%B2%B8", "k105 鲸", {}},
        {"", "", IdRange(1, 48)},
        {"%3Cscript%3Ealert(1)%3C%2Fscript%3E", "&lt;script>alert(1)&lt;/script>", {}},
        {std::string(300, 'a'), std::string(256, 'a'), {}},
        {PercentEncoded(longChinese), longChinese.substr(0, 85 * 3), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("q=" + c.Query);
        const Reply reply = Fetch("http://s.taobao.com/search?q=" + c.Query);
        EXPECT_EQ(reply.Status, 200);
        EXPECT_EQ(reply.ContentType, "text/html; charset=gbk");
        const std::string& page = reply.Body;
        EXPECT_NE(page.find(Gbk(("<title>" + c.Shown + " - 淘宝网搜索</title>").c_str())),
                  std::string::npos);
        // The page has no script of its own, so a tag found here could only have come from the
        // query, whose '<' must be written as an entity.
        EXPECT_EQ(page.find("<script"), std::string::npos);
        const std::string nothing = Gbk(("没有找到与“" + c.Shown + "”相关的宝贝").c_str());
        EXPECT_EQ(page.find(nothing) != std::string::npos, c.Ids.empty());
        const std::vector<FoundItem> found = ReadSearchResults(page);
        std::vector<int> ids;
        for (const FoundItem& item : found) {
            ids.push_back(item.Id);
            const bool mall = item.Id > 2000;
            DemoListing listing;
            ASSERT_EQ(Pages.Listing(item.Id, mall, listing), 1) << item.Id;
            EXPECT_EQ(item.Link,
                      std::string(mall ? "http://detail.tmall.com" : "http://item.taobao.com") +
                          "/item.htm?id=" + std::to_string(item.Id));
            EXPECT_EQ(item.Title, Gbk(listing.Title.c_str()));
            EXPECT_EQ(item.Price, listing.Price);
        }
        EXPECT_EQ(ids, c.Ids);
    }
}

// Fetches the address on a client thread and stops the server once the first bytes have come; what
// the client got.
Reply StopServerAfterFirstBytes(MarketServer& server, int port, const std::string& url)
{
    std::promise<void> arrived;
    std::future<void> firstBytes = arrived.get_future();
    Reply reply;
    // The transfer blocks, so it needs a thread, and it uses a handle of its own because an easy
    // handle must not be used by two threads at once. Capturing by reference is sound because the
    // thread is joined before the function returns.
    std::thread client([&] {
        CURL* curl = curl_easy_init();
        Perform(curl, port, Exchange{url, "", kLongWaitMs}, SignalFirstBytes, &arrived, reply);
        curl_easy_cleanup(curl);
    });
    // Waiting for the first bytes makes sure that an answer is under way when the server is
    // stopped. The check must not leave the function early, since destroying a thread that was not
    // joined ends the program.
    EXPECT_EQ(firstBytes.wait_for(std::chrono::milliseconds(kLongWaitMs)),
              std::future_status::ready);
    // Stopping comes before the join: the client is still waiting for the rest of its answer and
    // would otherwise hold the join until its 30-second limit. The reply is read only after the
    // join, when the client thread no longer writes to it.
    server.Stop();
    client.join();
    return reply;
}

TEST_F(DemoMarketTest, StopCutsAStalledResponseInsteadOfWaitingForTheClient)
{
    const Reply reply = StopServerAfterFirstBytes(*Server, Port, ItemUrl + "&demo-fault=stall");
    EXPECT_NE(reply.Code, CURLE_OK);
    EXPECT_NE(reply.Code, CURLE_OPERATION_TIMEDOUT) << "the server, not the client, ended it";
}

TEST_F(DemoMarketTest, StartFailsOnAPortThatIsTaken)
{
    // The fixture's server already listens on Port, so the second one must report -1 instead of
    // sharing the port or picking another.
    MarketServer second(MarketServer::Options{});
    EXPECT_EQ(second.Start(Port), -1);
}

// The simulator with its network model switched on: answers wait, are paced and pictures are
// large, but every byte is what the catalogue makes.
class DemoMarketNetworkModelTest : public DemoMarketTest
{
protected:
    static constexpr int kPictureKb = 120;

    // Replaces the plain server from SetUp with one that delays and paces its answers. The new
    // server gets a port of its own, so Port must be updated before the next Fetch. No fixture
    // folder is set, so answers come from the catalogue.
    void StartModel(int latencyMs, int rateKbps)
    {
        Server.reset();
        MarketServer::Options options;
        options.Seed = kSeed;
        options.LatencyMs = latencyMs;
        options.RateKbps = rateKbps;
        options.PictureKb = kPictureKb;
        Server = std::make_unique<MarketServer>(options);
        Port = Server->Start(0);
        ASSERT_GT(Port, 0);
    }

    // Built with the seed and picture size the server gets in StartModel; a change to one of them
    // must be made in both places.
    const Catalogue LargePictures{MarketSettings(), kSeed, kPictureKb * 1024};
    const std::string PictureUrl = "http://img02.taobaocdn.com/bao/uploaded/i2/TB1.jpg";
};

TEST_F(DemoMarketNetworkModelTest, AnswersAreTheCataloguesBytesWhateverTheLatencyAndRate)
{
    StartModel(5, 4096);
    MarketPage picture;
    ASSERT_EQ(LargePictures.Find(RequestTarget::Parse(PictureUrl, ""), picture), 1);
    const std::pair<std::string, std::string> cases[] = {
        {ItemUrl, Pages.ItemPage(3).Body},
        {PictureUrl, picture.Body},
        {PictureUrl, picture.Body}, // again on the kept-alive connection
        {"http://www.taobao.com/", Pages.HomePage().Body},
    };
    for (const auto& [url, body] : cases) {
        const Reply reply = Fetch(url);
        EXPECT_EQ(reply.Status, 200) << url;
        // The full length is announced at the start although the body is sent at a limited rate.
        EXPECT_EQ(reply.ContentLength, static_cast<curl_off_t>(body.size())) << url;
        // Comparing inside EXPECT_TRUE makes a failure print the address and not two binary bodies
        // of 120 KB.
        EXPECT_TRUE(reply.Body == body) << url;
    }
}

TEST_F(DemoMarketNetworkModelTest, StopCutsAnAnswerPacedToASlowRate)
{
    // At the lowest rate, 120 KB take far longer than the client's 30 seconds, so the answer is
    // certainly unfinished when the server stops.
    StartModel(0, 1);
    const Reply reply = StopServerAfterFirstBytes(*Server, Port, PictureUrl);
    EXPECT_NE(reply.Code, CURLE_OK);
    EXPECT_NE(reply.Code, CURLE_OPERATION_TIMEDOUT) << "the server, not the client, ended it";
}

// What the download's extraction makes of the catalogue's items: each page is read the way the
// download reads it (a marketplace page by a worker up to its description placeholder, a mall
// page as the browser's document once the page's script has run) with the sample templates.
class DemoMarketItemsTest : public DemoMarketFixture
{
protected:
    struct Extracted
    {
        std::string RawTitle;
        std::string CategoryId;
        std::string Price;
        std::string PictureName;
        std::string PropertyIds;
        std::string SkuString;
        std::string InputPropertyIds;
        std::string InputPropertyValues;
    };

    void SetUp() override
    {
        // The base class is set up first, so that ProxyAddress is asked for only once the fixture
        // is ready.
        DemoMarketFixture::SetUp();
        net.Proxy = ProxyAddress();
        net.ReadWindow = std::chrono::milliseconds(30);
    }

    // A failed fetch is recorded but does not stop the test; extraction then goes on with what was
    // read, and the address in the message shows where it began.
    std::string FetchPage(const std::string& address, const std::string& marker)
    {
        std::string page;
        EXPECT_EQ(PageFetcher::FetchPageUntil(net, timing, page, address, marker), 1) << address;
        return page;
    }

    // Both routes fill the same record and meet at ExtractPriceAndCategory. They differ in the
    // text used: a marketplace page is taken as fetched up to its placeholder, while a mall page
    // is fetched whole and turned into the browser's body mark-up and plain text.
    Extracted Extract(const std::string& address, bool mall)
    {
        const MarketSettings market;
        ItemRecord record;
        Extracted out;
        if (mall) {
            const std::string raw = FetchPage(address, "</html>");
            record.PageText = raw;
            // The title is read while the record still holds the whole page; the rendered body set
            // next no longer contains the head.
            out.RawTitle = CItemPageParser::GetRawTitle(record, market);
            record.PageText = RenderedBody(raw);
            record.AttributeBlock = CItemPageParser::CutMallAttributeBlock(
                record.PageText, RenderedText(record.PageText));
        } else {
            record.PageText = FetchPage(address, Gbk("描述加载中"));
            out.RawTitle = CItemPageParser::GetRawTitle(record, market);
            record.AttributeBlock = CItemPageParser::CutMarketAttributeBlock(record.PageText);
        }
        CItemPageParser::ExtractPriceAndCategory(record);
        std::string pictureUrl;
        CItemPageParser::GetMainPictureName(record.PageText, pictureUrl, record.PictureName);
        PropertyState state;
        state.Caches.Folder = std::string(KELVO_SOURCE_DIR) + "/res/moban/";
        const PropertyStrings strings = CItemPageParser::BuildPropertyStrings(
            record.CategoryId, record, PublishSettings(), state);
        out.PropertyIds = strings.Attributes.PropertyIds;
        out.SkuString = strings.SkuString;
        out.InputPropertyValues = strings.Attributes.InputPropertyValues;
        out.InputPropertyIds = strings.Attributes.InputPropertyIds;
        out.CategoryId = record.CategoryId;
        out.Price = record.Price;
        out.PictureName = record.PictureName;
        return out;
    }

    // The body markup a browser hands over once the mall page's script has written the
    // description placeholder into its box.
    static std::string RenderedBody(const std::string& page)
    {
        const size_t open = page.find("<body>") + std::strlen("<body>");
        std::string body = page.substr(open, page.rfind("</body>") - open);
        // Finds where the box's start tag is directly followed by its end tag. Inserting one
        // character further on places the text between the two, as the script would.
        const size_t box = body.find("></div>", body.find("<div id=\"J_DivItemDesc\""));
        return body.insert(box + 1, Gbk("描述加载中"));
    }

    // The body's text: no scripts, no tags, each line ended by a carriage return and a line feed
    // as the platform's browser control gives the text.
    static std::string RenderedText(const std::string& body)
    {
        std::string text;
        size_t at = 0;
        while (at < body.size()) {
            // Scripts and line breaks must be tested for before the general tag rule, which would
            // drop only the script tag and keep its code as text. The 9 skips "</script>".
            if (body.compare(at, 8, "<script>") == 0) {
                at = body.find("</script>", at) + 9;
            } else if (body.compare(at, 4, "<br>") == 0) {
                // Breaks in a row give a single line end: "a<br><br>b" becomes "a", one carriage
                // return and line feed, then "b".
                text +=
                    text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0 ? "" : "\r\n";
                at += 4;
            } else if (body[at] == '<') {
                at = body.find('>', at) + 1;
            } else {
                // Going byte by byte cannot cut a GBK character at a false '<', because that byte
                // (0x3C) is lower than any second byte of a pair.
                text += body[at++];
            }
        }
        return text;
    }

    NetworkContext net;
    RecordingTiming timing;
};

struct ItemCase
{
    int Id;
    bool Mall;
    const char* CategoryId;
    const char* PropertyIds;
    const char* InputPropertyIds;
    const char* InputPropertyValues;
    // How many records the SKU string must hold, counted by the text ".000000:200::" that occurs
    // in each; 0 stands for an item without sale variants.
    int SkuRecords;
};

// Moves on by one byte after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The main picture's file name as the booth gives it; empty for pages without a booth.
std::string BoothPictureName(const DemoListing& listing)
{
    if (listing.PictureStyle != PictureForm::Booth)
        return "";
    const std::string& path = listing.MainPicture.Path;
    // Takes the part after the last slash and adds the size suffix: a path ending in "/T1.jpg"
    // with the suffix "_x.jpg" gives "T1.jpg_x.jpg".
    return path.substr(path.rfind('/') + 1) + listing.BoothSuffix;
}

TEST_F(DemoMarketItemsTest, ExtractionYieldsTheFactsOfEachItemInEveryFormThePagesUse)
{
    // Typed values are spread over three columns that belong together. For item 3 the entry
    // 20000:2147483647 in the property ids goes with "20000" in the input ids and with the typed
    // brand in the input values. A change to how typed values are written therefore shows in all
    // three.
    const ItemCase cases[] = {
        // Simple item, category without a template: the brand stays typed text.
        {3, false, "50011740", "1627207:28320;1627207:28321;1627207:28322;20000:2147483647;",
         ",20000", ",米兰小铺", 3},
        // Free brands (named by a keyword twice), titled items with an upper-case one last, a
        // typed property twice, a placeholder block, a price range in the box.
        {1001, false, "50010850",
         "1627207:28320;1627207:28341;20509:28314;20509:28315;20509:28316;20021:105255;"
         "20000131:3216779;20608:3267959;20608:3267962;122216608:2147483647;"
         "122216608:2147483647;20000:2147483647;20000:2147483647;20000:2147483647;"
         "122216347:3267777;",
         ",122216608,13021751,20000",
         ",2024年夏季;年份季节;夏装新款,D1001,依恋;品牌;依恋;商标;依恋", 6},
        // Listed brand, items without titles, a value from a second property of one entry,
        // emphasis mark-up in the price box, a category id ended by a quote.
        {1002, false, "1512",
         "1627207:28341;1627207:28320;1627207:3232483;20000:11813;20879:2147483647;"
         "10004:38567;122276315:3228470;20930:3272549;20574:3225499;12304035:29942;"
         "20991:2147483647;",
         ",20879,20991", ",Mate60Pro,2023年", 3},
        // Plain text parameters: typed brand with model and series, the category in script data,
        // an upper-case price element, a sale value without a property.
        {1003, false, "50012043",
         "1627207:28341;1627207:28320;20549:29526;20549:29527;20549:29528;20000:2147483647;"
         "20551:3262145;20663:3226292;20662:3226302;122216883:3215673;122216883:3215674;",
         ",13021751,20000",
         ",ABAR001,李宁,李宁;型号;ARHS001,李宁;系列;韦德之道,李宁;型号;ARHS001,李宁;系列;韦德之道",
         6},
        // Name records, a category list link, a price range as the first emphasis.
        {1004, false, "111404", "1627003:2147483647;1627004:3254783;1627005:3254792;20000:3290002;",
         ",1627003", ",梦幻西游", 0},
        // No attribute section: listed values near their names on the page, an upper-case
        // emphasis after a lower-case one.
        {1005, false, "1512",
         "10004:38566;122276315:3228470;20930:3272547;20574:3225498;12304035:29940;", "", "", 0},
        // Mall: parameter group, a typed model split at its spaces, script price data.
        {2001, true, "1512",
         "1627207:3232483;1627207:3232484;5919063:6536025;5919063:3266779;5919063:3266781;"
         "20000:30111;20879:2147483647;20879:2147483647;20879:2147483647;10004:38567;"
         "122276315:3228470;12304035:29941;20930:3272548;20574:3225497;",
         ",20879", ",iPhone;型号;15;型号;Pro", 6},
        // Mall: the body's text from "产品参数", typed brand, the category in script data.
        {2002, true, "50012043",
         "20549:29526;20549:29527;20000:2147483647;20551:3262146;20663:3226293;20662:3226303;"
         "122216883:3215675;",
         ",20000", ",安踏,安踏;型号;KT9,安踏;系列;汤普森,安踏;型号;KT9,安踏;系列;汤普森", 2},
        // Mall: name records after the parameter group, three sale groups.
        {2003, true, "50010850",
         "1627207:28320;1627207:28341;20509:28314;20509:28315;122216586:3223456;"
         "122216586:3223457;20021:3323089;20000131:29445;122216347:3267778;20608:3267960;"
         "122216507:3276128;20000:2147483647;20000:2147483647;20000:2147483647;",
         ",20000", ",VeroModa;品牌;VeroModa;牌子;VM", 8},
    };
    const Catalogue pages = ServedPages();
    const MarketSettings market;
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.Id);
        DemoListing listing;
        ASSERT_EQ(pages.Listing(c.Id, c.Mall, listing), 1);
        const std::string host = c.Mall ? market.MallItemHost : market.ItemHost;
        const Extracted out =
            Extract("http://" + host + "/item.htm?id=" + std::to_string(c.Id), c.Mall);
        EXPECT_EQ(out.RawTitle, Gbk(listing.Title.c_str()));
        EXPECT_EQ(out.CategoryId, c.CategoryId);
        EXPECT_EQ(out.Price, listing.Price);
        EXPECT_EQ(out.PictureName, BoothPictureName(listing));
        EXPECT_EQ(out.PropertyIds, c.PropertyIds);
        EXPECT_EQ(out.InputPropertyIds, c.InputPropertyIds);
        EXPECT_EQ(out.InputPropertyValues, Gbk(c.InputPropertyValues));
        EXPECT_EQ(Occurrences(out.SkuString, ".000000:200::"), static_cast<size_t>(c.SkuRecords));
        // The string must begin with the item's price at six decimals. Dropping the last three
        // characters turns "128.00" into "128", which gives "128.000000:"; rfind with position 0
        // matches at the very start only.
        if (c.SkuRecords > 0) {
            EXPECT_EQ(out.SkuString.rfind(
                          listing.Price.substr(0, listing.Price.size() - 3) + ".000000:", 0),
                      0u);
        }
    }
}

} // namespace
