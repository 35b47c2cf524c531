/*
 * Loads pages from a demo marketplace into real web engine controls and checks what is read back,
 * how page scripts, new windows, printing and cookies behave, and how hidden views differ from
 * shown ones. One marketplace serves the whole program and is the engine's proxy, so it must be
 * running before the application is set up with its address. Engine answers arrive through the
 * event loop, which is why tests wait for them instead of reading results directly. Further tests
 * check cookie lines, engine switches and the storage path without loading a page.
 */
#include "browser/CookieLine.h"
#include "browser/WebEngineBrowserControl.h"
#include "browser/WebEngineSwitches.h"
#include "browser/WebProfile.h"
#include "browser/WebViewRendering.h"
#include "platform/CodePage.h"
#include "platform/CookieJar.h"

#include "Catalogue.h"
#include "FileBytes.h"
#include "GuiTestApplication.h"
#include "ListingAddresses.h"
#include "MarketServer.h"
#include "TempFolder.h"
#include "WebControlFixture.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Milliseconds, as the QTest waits and the signal spies take them.
constexpr int LoadWait = 30000;

const QString GbkPage = "http://item.taobao.com/gbk.htm";
const QString Utf8Page = "http://item.taobao.com/utf8.htm";
const QString ScriptPage = "http://item.taobao.com/script.htm";

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // An ofstream creates no folders, so the parents must exist first. The stream is a temporary,
    // closed at the end of its statement, so the file is complete when this returns.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The demo marketplace of the whole program, serving the pages below from its fixture folder:
// the web engine takes its proxy once, when it starts.
class DemoMarket
{
public:
    DemoMarket()
    {
        const auto host = m_fixtures / "item.taobao.com";
        WriteFile(host / "gbk.htm",
                  CodePage::Utf8ToGbk("<html><head><title>宝贝标题</title></head>"
                                      "<body><b>价格</b> 12元<br>包邮</body></html>"));
        WriteFile(host / "utf8.htm", "<html><head><title>UTF8页</title></head>"
                                     "<body>中文 한 😀 end</body></html>");
        // States the charset for the UTF-8 page; the GBK page is written without such a companion.
        WriteFile(host / "utf8.htm.type", "text/html; charset=utf-8");
        WriteFile(host / "script.htm", "<html><body><script>var pageValue = 'p';</script>"
                                       "</body></html>");
        MarketServer::Options options;
        options.FixturesDir = m_fixtures.Path().string();
        // Set before the server starts, so no request goes unseen.
        options.RequestWatcher = [this](const std::string& address) { Watch(address); };
        m_server = std::make_unique<MarketServer>(options);
        m_port = m_server->Start(0);
    }

    // An empty string means the server did not start, which SetUp turns into a failure.
    std::string Proxy() const { return m_port > 0 ? "127.0.0.1:" + std::to_string(m_port) : ""; }

    // The pictures asked for since the last call.
    std::vector<std::string> TakePictureRequests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Hands out the list and empties it under one lock, so a request arriving meanwhile is
        // counted in this call or the next, never in both.
        return std::exchange(m_pictureRequests, {});
    }

private:
    // Requests come on the simulator's threads.
    void Watch(const std::string& address)
    {
        const MarketSettings market;
        const std::string host = address.substr(7, address.find('/', 7) - 7);
        // Picture hosts are numbered, so the host is compared with the names for 1 to 99; other
        // requests are not recorded.
        for (int server = 1; server <= 99; ++server) {
            if (host == market.PictureHost(std::to_string(server))) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_pictureRequests.push_back(address);
            }
        }
    }

    // The watcher runs on server threads and uses the mutex and the list, so both are declared
    // before the server and outlive it. The fixture folder does too.
    std::mutex m_mutex;
    std::vector<std::string> m_pictureRequests;
    TempFolder m_fixtures;
    std::unique_ptr<MarketServer> m_server;
    int m_port{-1};
};

DemoMarket& StartedMarket()
{
    // Built at the first call and kept until the program ends, so all tests share one server and
    // one port.
    static DemoMarket market;
    return market;
}

std::string StartedMarketProxy()
{
    return StartedMarket().Proxy();
}

class BrowserControlTest : public WebControlFixture
{
protected:
    // The argument is evaluated first, so the marketplace is listening before the application gets
    // its proxy.
    static void SetUpTestSuite() { GuiTestApplication(StartedMarketProxy()); }

    // A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(StartedMarketProxy().empty()) << "no demo marketplace"; }

    // Makes a plain value of the asynchronous reading by running the event loop until the callback
    // has come. An empty result means no answer within the wait, which differs from an answer
    // whose Loaded is false.
    static std::optional<DocumentSnapshot> Read(BrowserControl& control)
    {
        std::optional<DocumentSnapshot> read;
        control.ReadDocument([&read](const DocumentSnapshot& document) { read = document; });
        return QTest::qWaitFor([&read] { return read.has_value(); }, LoadWait) ? read
                                                                               : std::nullopt;
    }

    bool JarHolds(const std::string& line) const
    {
        const auto cookies = jar.Cookies();
        // Compares whole lines, so the flags and the expiry must match as well as name and value.
        return std::find(cookies.begin(), cookies.end(), line) != cookies.end();
    }
};

TEST_F(BrowserControlTest, GbkAndUtf8PagesBothReadBackAsGbk)
{
    const struct
    {
        QString address;
        std::string title;
        std::string html;
        std::string text;
    } pages[] = {
        // Lines of the body text end in CR LF.
        {GbkPage, CodePage::Utf8ToGbk("宝贝标题"), CodePage::Utf8ToGbk("<b>价格</b> 12元<br>包邮"),
         CodePage::Utf8ToGbk("价格 12元\r\n包邮")},
        // Hangul and an emoji are not in the code page: one '?' each.
        {Utf8Page, CodePage::Utf8ToGbk("UTF8页"), CodePage::Utf8ToGbk("中文 ") + "? ? end",
         CodePage::Utf8ToGbk("中文 ") + "? ? end"},
    };
    for (const auto& page : pages) {
        WebEngineBrowserControl* control = NewControl();
        // Must exist before the load, or the first signal would be missed.
        QSignalSpy before(control, &WebEngineBrowserControl::BeforeNavigate);
        ASSERT_TRUE(Load(*control, page.address)) << page.address.toStdString();

        const auto document = Read(*control);
        ASSERT_TRUE(document.has_value());
        EXPECT_TRUE(document->Loaded);
        EXPECT_EQ(document->Title, page.title);
        // The HTML is what stands inside the body element, without the body tags.
        EXPECT_EQ(document->BodyHtml, page.html);
        EXPECT_EQ(document->BodyText, page.text);
        EXPECT_EQ(document->Address, page.address.toStdString());
        EXPECT_EQ(control->LocationUrl(), page.address);
        // One load gives one signal, and its first argument is the address asked for.
        ASSERT_EQ(before.count(), 1);
        EXPECT_EQ(before.at(0).at(0).toString(), page.address);
    }
}

TEST(WebViewRenderingTest, OnlyTheSoftwareRasterisersCountAsSoftware)
{
    const std::pair<const char*, bool> renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // Hardware drivers name the shader compiler they use.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false}, // no OpenGL at all
    };
    for (const auto& [renderer, software] : renderers)
        EXPECT_EQ(WebViewRendering::IsSoftwareRasteriser(renderer), software) << renderer;
}

// Every form of item page the catalogue has, its zoom page where it has one, and its description.
std::vector<QString> CatalogueItemPages()
{
    // Uses the default seed, which the demo server's options leave unchanged too, so these
    // addresses belong to listings the server has.
    const Catalogue catalogue(MarketSettings(), MarketServer::Options{}.Seed);
    const ListingAddresses addresses{MarketSettings()};
    std::vector<QString> pages;
    // Pairs of listing id and mall flag; the two together select a listing.
    const std::pair<int, bool> items[] = {
        {1, false},    {2, false},    {1001, false}, {1002, false}, {1003, false},
        {1004, false}, {1005, false}, {2001, true},  {2002, true},  {2003, true}};
    for (const auto& [id, mall] : items) {
        DemoListing listing;
        // An id without a listing adds no page, which the count checked by the caller brings to
        // light.
        if (!catalogue.Listing(id, mall, listing))
            continue;
        // The built addresses carry no scheme, so it is put in front.
        pages.push_back(QString::fromStdString("http:" + addresses.ItemAddress(listing)));
        if (listing.PictureStyle == PictureForm::ZoomLink)
            pages.push_back(QString::fromStdString("http:" + addresses.ZoomAddress(listing)));
        if (listing.Description != DescriptionForm::None)
            pages.push_back(
                QString::fromStdString("http:" + addresses.DescriptionAddress(listing)));
    }
    return pages;
}

TEST_F(BrowserControlTest, HiddenViewReadsEveryItemPageAsAWindowDoesWithoutAskingForAPicture)
{
    const std::vector<QString> pages = CatalogueItemPages();
    // Ten item pages leave 11 for zoom pages and descriptions. The fixed count keeps the
    // comparison from passing on a shortened list.
    ASSERT_EQ(pages.size(), 21u) << "ten items, their zoom pages and descriptions";
    // Throws away what earlier tests asked for, so the check below sees this view's requests
    // alone.
    StartedMarket().TakePictureRequests();
    std::vector<DocumentSnapshot> hidden;
    WebEngineBrowserControl* hiddenView = NewControl(WebEngineBrowserControl::Role::Hidden);
    for (const QString& page : pages) {
        ASSERT_TRUE(Load(*hiddenView, page)) << page.toStdString();
        // A missing answer still takes a place, so hidden[i] stays the reading of pages[i].
        hidden.push_back(Read(*hiddenView).value_or(DocumentSnapshot{}));
    }
    // Has to come before the window loads the same pages, because that does fetch pictures.
    EXPECT_EQ(StartedMarket().TakePictureRequests(), std::vector<std::string>());

    WebEngineBrowserControl* window = NewControl();
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].toStdString());
        ASSERT_TRUE(Load(*window, pages[i]));
        const DocumentSnapshot shown = Read(*window).value_or(DocumentSnapshot{});
        EXPECT_TRUE(hidden[i].Loaded);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two whole page bodies.
        EXPECT_TRUE(hidden[i].BodyHtml == shown.BodyHtml);
        EXPECT_TRUE(hidden[i].BodyText == shown.BodyText);
        EXPECT_EQ(hidden[i].Title, shown.Title);
        EXPECT_EQ(hidden[i].Address, shown.Address);
    }
    // Proves that the watcher notices pictures; without this the empty list above could mean it
    // sees nothing.
    EXPECT_FALSE(StartedMarket().TakePictureRequests().empty())
        << "a window loads the pages' pictures";
}

TEST_F(BrowserControlTest, ControlThatLoadedNothingHasNoDocument)
{
    WebEngineBrowserControl* control = NewControl();
    EXPECT_EQ(control->LocationUrl(), "");
    const auto document = Read(*control);
    ASSERT_TRUE(document.has_value()) << "the answer comes even without a document";
    EXPECT_FALSE(document->Loaded);
}

// A page decides no amount of memory here: a body larger than any page is not copied out.
TEST_F(BrowserControlTest, BodyLargerThanAnyPageIsNoDocument)
{
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(Load(*control, ScriptPage));
    // 9 * 1024 * 1024 is 9437184 characters. The closing 0 becomes the script's result, so the
    // long string is not sent back as one.
    Run(*control, "document.body.textContent = 'x'.repeat(9 * 1024 * 1024); 0",
        BrowserControl::ScriptWorld::Page);
    const auto document = Read(*control);
    ASSERT_TRUE(document.has_value());
    EXPECT_FALSE(document->Loaded);
    EXPECT_TRUE(document->BodyHtml.empty());
}

// Memory a hidden page's scripts take, beyond what any text or node cap sees: past the renderer's
// limit the page reads as too large, and once given up its renderer goes.
TEST_F(BrowserControlTest, HiddenPageWhoseRendererPassesItsLimitReadsTooLargeAndGoesWhenGivenUp)
{
    WebEngineBrowserControl* control = NewControl(WebEngineBrowserControl::Role::Hidden);
    // 256 << 20 is 268435456, that is 256 MiB.
    control->SetRendererLimit(std::uint64_t{256} << 20);
    ASSERT_TRUE(Load(*control, ScriptPage));
    // Noted while the page is up, because the process has to be found again after the page is
    // given up.
    const qint64 renderer = control->View()->page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    // Adds 16 MiB every 10 ms at most, so 16 arrays alone make up 256 MiB. Keeping them in
    // window.held stops the garbage collector, and filling them makes the memory really used
    // rather than just reserved.
    Run(*control,
        "window.held = []; setInterval(function () {"
        " window.held.push(new Uint8Array(16 << 20).fill(7)); }, 10); 0",
        BrowserControl::ScriptWorld::Page);
    // Memory grows over time, so the page is read again and again until the answer says too large.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto document = Read(*control);
            return document && document->TooLarge;
        },
        LoadWait));

    control->Discard();
    // Linux lists a process under /proc until it has ended and been reaped, so a vanished entry
    // means the renderer is gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [renderer] { return !std::filesystem::exists("/proc/" + std::to_string(renderer)); },
        LoadWait))
        << "the given-up page's renderer goes on";
    // Giving a page up does not end the control: it loads and reads the next one.
    ASSERT_TRUE(Load(*control, ScriptPage));
    const auto document = Read(*control);
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->Loaded);
}

TEST_F(BrowserControlTest, ReadingScriptsRunApartFromThePageScripts)
{
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(Load(*control, ScriptPage));
    // The isolated world shares the document but not the page's global variables. The second check
    // shows that pageValue does exist for the page.
    EXPECT_EQ(Run(*control, "typeof pageValue", BrowserControl::ScriptWorld::Isolated),
              "undefined");
    EXPECT_EQ(Run(*control, "typeof pageValue", BrowserControl::ScriptWorld::Page), "string");
}

TEST_F(BrowserControlTest, PageRequestedWindowOpensInTheControlTheFactoryGives)
{
    WebEngineBrowserControl* opener = NewControl();
    ASSERT_TRUE(Load(*opener, ScriptPage));
    WebEngineBrowserControl* opened = nullptr;
    // Set before the script runs, and keeps the new control in opened so the test can follow it.
    opener->SetNewWindowFactory([&] { return opened = NewControl(); });
    Run(*opener, "window.open('" + GbkPage + "')", BrowserControl::ScriptWorld::Page);
    // The request travels from the page's process, so the factory is called some time after Run
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened != nullptr; }, LoadWait));
    QSignalSpy complete(opened, &BrowserControl::DocumentComplete);
    ASSERT_TRUE(complete.count() > 0 || complete.wait(LoadWait));
    EXPECT_EQ(opened->LocationUrl(), GbkPage);
    EXPECT_EQ(opener->LocationUrl(), ScriptPage);
}

TEST_F(BrowserControlTest, PrintsThePageToAPdfFile)
{
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(Load(*control, GbkPage));
    const auto pdf = storage / "page.pdf";
    // Printing finishes later, so the spy is connected before it starts.
    QSignalSpy finished(control, &WebEngineBrowserControl::PrintFinished);
    control->PrintToPdf(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(finished.wait(LoadWait));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    std::ifstream file(pdf, std::ios::binary);
    std::string head(4, '\0');
    file.read(head.data(), 4);
    // A PDF file begins with these four bytes; a failed read would leave zeros.
    EXPECT_EQ(head, "%PDF");
}

TEST_F(BrowserControlTest, JarCookiesReachThePages)
{
    // The tab-separated fields are domain, subdomains, path, secure, expiry, name and value. With
    // subdomains TRUE the cookie also reaches item.taobao.com, and expiry 0 makes it a session
    // cookie.
    jar.AddCookie(".taobao.com\tTRUE\t/\tFALSE\t0\tsid\tfrom-jar");
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(Load(*control, ScriptPage));
    EXPECT_EQ(Run(*control, "document.cookie", BrowserControl::ScriptWorld::Page), "sid=from-jar");
}

TEST_F(BrowserControlTest, PageCookiesAndTheirRemovalReachTheJar)
{
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(Load(*control, ScriptPage));
    // A cookie set without a domain belongs to the exact host, hence FALSE in the second field;
    // without an expiry it gets 0.
    const std::string session = "item.taobao.com\tFALSE\t/\tFALSE\t0\tlang\tzh-CN";

    Run(*control, "document.cookie = 'lang=zh-CN; path=/'", BrowserControl::ScriptWorld::Page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return JarHolds(session); }, LoadWait));

    // A script removes a cookie by setting it again with a past expiry and the same name and path.
    Run(*control, "document.cookie = 'lang=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/'",
        BrowserControl::ScriptWorld::Page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !JarHolds(session); }, LoadWait));
}

// The web engine keeps its cookies but hands the jar none of them when it starts: the jar's
// lasting cookies (a seller's login, set by a page or fetched) are kept beside the store, and the
// next profile on the store starts with them.
TEST_F(BrowserControlTest, LastingCookiesOutliveTheProfile)
{
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(Load(*control, ScriptPage));
    // 86400 seconds is one day, which makes this a lasting cookie; the next one has no age and
    // belongs to the session.
    Run(*control, "document.cookie = 'login=seller; max-age=86400; path=/'",
        BrowserControl::ScriptWorld::Page);
    Run(*control, "document.cookie = 'visit=1; path=/'", BrowserControl::ScriptWorld::Page);
    const std::string saved = (storage.Path() / "login-cookies.txt").string();
    // Waits for the file while the profile is still alive, so this saving cannot be the one at its
    // end.
    ASSERT_TRUE(QTest::qWaitFor(
        [&saved] { return FileBytes(saved).find("\tlogin\tseller") != std::string::npos; },
        LoadWait))
        << "a cookie a page sets is kept soon after";
    // 4102444800 is the start of the year 2100, so this cookie lasts as well. It enters through
    // the jar and not through a page.
    jar.AddCookie(".taobao.com\tTRUE\t/\tFALSE\t4102444800\tfetched\tyes");
    // The page must go before the profile it runs on, and the profile before another one opens the
    // same store.
    delete control;
    profile.reset();

    CookieJar next;
    WebProfile again(next, QString::fromStdString(storage.Path().string()));
    // The cookies are looked at after the engine profile has been asked for, since next begins as
    // an empty jar.
    again.Engine();
    const auto cookies = next.Cookies();
    // The tabs in the searched parts mark field borders, so "\tvisit\t" finds a cookie of exactly
    // that name.
    const auto holds = [&cookies](const std::string& part) {
        return std::any_of(cookies.begin(), cookies.end(), [&part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(holds("\tlogin\tseller"));
    EXPECT_TRUE(holds("\tfetched\tyes")) << "what the jar got by a fetch is kept at the end";
    EXPECT_FALSE(holds("\tvisit\t")) << "a cookie of the session ends with it";
}

// Turns a line into a web cookie and back and expects the same text. The cases cover a domain
// cookie, a secure host cookie with a path and an expiry, and an HttpOnly one with an empty value.
TEST(CookieLineTest, JarLinesSurviveTheWayThroughTheWebEngine)
{
    const struct
    {
        const char* line;
        const char* origin;
    } cases[] = {
        {".taobao.com\tTRUE\t/\tFALSE\t0\tsid\tabc", "http://taobao.com/"},
        {"item.taobao.com\tFALSE\t/item\tTRUE\t2000000000\tid\t5", "https://item.taobao.com/"},
        {"#HttpOnly_.tmall.com\tTRUE\t/\tFALSE\t0\ttoken\t", "http://tmall.com/"},
    };
    for (const auto& c : cases) {
        QNetworkCookie cookie;
        QUrl origin;
        ASSERT_TRUE(CookieLine::ToWeb(c.line, cookie, origin)) << c.line;
        // The origin is built from the domain without its leading dot and the secure flag: TRUE
        // gives https. The cookie's path is not part of it, as the "/item" case shows.
        EXPECT_EQ(origin.toString(), c.origin);
        // The engine names a host cookie's host itself, from the origin.
        if (cookie.domain().isEmpty())
            cookie.setDomain(origin.host());
        EXPECT_EQ(CookieLine::FromWeb(cookie), c.line);
    }
}

TEST(CookieLineTest, OnlyCookieLinesAreTaken)
{
    QNetworkCookie cookie;
    QUrl origin;
    // An empty line, a comment and a line with three of the seven fields are refused.
    for (const char* line : {"", "# Netscape HTTP Cookie File", "taobao.com\tTRUE\t/"})
        EXPECT_FALSE(CookieLine::ToWeb(line, cookie, origin)) << line;
    // Both lines name the cookie n at a.com under /p. The HttpOnly mark, the leading dot, the
    // flags, the expiry and the value do not count, so a changed cookie keeps its key.
    EXPECT_EQ(CookieLine::KeyOf("#HttpOnly_.a.com\tTRUE\t/p\tFALSE\t0\tn\tv"),
              CookieLine::KeyOf("a.com\tFALSE\t/p\tTRUE\t9\tn\tw"));
}

TEST(ChromiumFlagsTest, ProxyCarriesLoopbackTooAndNoProxyMeansDirect)
{
    const std::string withProxy =
        WebEngineSwitches::ChromiumFlags("--no-sandbox --log-level=0", "127.0.0.1:8080");
    // Searching backwards from position 0 can match at the start alone, so this is a test for a
    // prefix.
    EXPECT_EQ(withProxy.rfind("--log-level=3 --no-sandbox --log-level=0 ", 0), 0u)
        << "the engine's log is quiet unless the given flags, which come after, say otherwise";
    EXPECT_NE(withProxy.find("--proxy-server=http://127.0.0.1:8080 "), std::string::npos);
    // Chromium leaves loopback addresses out of a proxy by itself; this entry takes that exception
    // away.
    EXPECT_NE(withProxy.find("--proxy-bypass-list=<-loopback>"), std::string::npos);
    EXPECT_NE(withProxy.find("--disable-background-networking"), std::string::npos);
    EXPECT_NE(withProxy.find("--lang=zh-CN"), std::string::npos);
    EXPECT_EQ(withProxy.find("--process-per-site"), std::string::npos)
        << "the windows of a site would share one page process";

    const std::string direct = WebEngineSwitches::ChromiumFlags("", "");
    EXPECT_EQ(direct.rfind("--log-level=3 --no-proxy-server ", 0), 0u);
    // The text "--no-proxy-server" does not contain "--proxy-server", so the direct switch does
    // not disturb this check.
    EXPECT_EQ(direct.find("--proxy-server"), std::string::npos);
    EXPECT_NE(direct.find("--disable-background-networking"), std::string::npos);
}

TEST(ChromiumFlagsTest, OnlyRootWithTheSandboxOnMakesTheEngineLeave)
{
    struct Case
    {
        bool Root;
        bool SandboxVariableSet;
        const char* GivenFlags;
        bool Leaves;
    };
    // Flags count as whole words: "--no-sandboxing" does not turn the sandbox off, while
    // "--no-sandbox" after two spaces does. The variable alone is enough as well, and a user other
    // than root is not affected.
    for (const Case& c :
         {Case{true, false, "", true}, Case{true, false, "--log-level=0 --no-sandboxing", true},
          Case{true, true, "", false}, Case{true, false, "--log-level=0  --no-sandbox", false},
          Case{false, false, "", false}})
        EXPECT_EQ(WebEngineSwitches::LeavesAsRoot(c.Root, c.SandboxVariableSet, c.GivenFlags),
                  c.Leaves)
            << c.Root << " " << c.SandboxVariableSet << " '" << c.GivenFlags << "'";
}

TEST(EngineReportTest, StartUpReportIsOffButWarningsStay)
{
    GuiTestApplication();
    // A category object takes its levels from the filter rules in force, so the application is set
    // up before it is asked.
    const QLoggingCategory engineContext("qt.webenginecontext");
    EXPECT_FALSE(engineContext.isInfoEnabled());
    EXPECT_TRUE(engineContext.isWarningEnabled());
}

} // namespace

// The browser and the headless commands are programs of different names; their web store, and
// with it a seller's kept login, is one.
TEST(WebProfileTest, DefaultStoreIsTheProductsWhicheverProgramRuns)
{
    GuiTestApplication();
    // The application name is global to the process, so it is kept here and put back before the
    // checks for the tests that follow.
    const QString program = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("kelvo"));
    const QString browser = WebProfile::DefaultStoragePath();
    QCoreApplication::setApplicationName(QStringLiteral("kelvo-cli"));
    const QString headless = WebProfile::DefaultStoragePath();
    QCoreApplication::setApplicationName(program);
    EXPECT_EQ(browser, headless);
    // Equal paths could still both be wrong, so the ending is checked as well.
    EXPECT_TRUE(browser.endsWith(QStringLiteral("/kelvo/QtWebEngine/Kelvo")))
        << browser.toStdString();
}
