/*
 * Opens pages of a loopback site in a WebEngine browser control, answers the dialogs they raise,
 * and checks what came back to the page or the server. A test queues its answer first and loads
 * the page afterwards, because the dialog comes up while the load is waited for. The result is
 * mostly read from the page title: the pages and the login replies that Serve builds each set one
 * that tells the outcomes apart. The site, its certificates and the application are made once and
 * shared by the tests, while the prompts' test mode is switched on and off around each one.
 */
#include "uisupport/UserPrompts.h"

#include "GuiTestApplication.h"
#include "LoopbackSite.h"
#include "TempFolder.h"
#include "WebControlFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The header value a Basic login sends for the two words the login tests type. Serve compares it
// byte for byte, so those tests and this constant have to change together.
const QByteArray SellerLogin = "Basic " + QByteArray("seller:secret").toBase64();

// Title and body go into the HTML unescaped, so both must already be valid markup.
LoopbackSite::Reply Page(const QByteArray& title, const QByteArray& body = {})
{
    return {"200 OK",
            {},
            "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>"};
}

// A script question answered when the page loads writes its answer into the title.
LoopbackSite::Reply Serve(const QByteArray& path, const QByteArray& headers)
{
    if (path == "/confirm")
        return Page("q", "<script>document.title = confirm('确定删除?') ? 'true' : 'false';"
                         "</script>");
    if (path == "/alert")
        return Page("q", "<script>alert('库存不足');document.title = 'after';</script>");
    // The prefix "text:" keeps a typed answer apart from a cancelled prompt: typing the word null
    // would give "text:null", cancelling gives "null".
    if (path == "/prompt")
        return Page("q", "<script>var a = prompt('数量', '1');"
                         "document.title = a === null ? 'null' : 'text:' + a;</script>");
    // Each mouse press changes the title, which is how ClickPage learns that a click arrived. The
    // count lives in the page's script, so a reload would start it again from zero.
    if (path == "/leave")
        return Page("leave", "<script>window.onbeforeunload = function (event) {"
                             "  event.preventDefault(); event.returnValue = ''; };"
                             "var clicks = 0; document.onmousedown = function () {"
                             "  document.title = 'clicked ' + ++clicks; };"
                             "</script>");
    if (path == "/login") {
        // The first request carries no login and gets the 401, which makes the engine ask; the
        // repeated request carries the header and gets the page. The line ends on both sides make
        // this match one whole header line, so a Proxy-Authorization line does not pass for it.
        if (headers.contains("\r\nAuthorization: " + SellerLogin + "\r\n"))
            return Page("logged in");
        return {"401 Unauthorized", "WWW-Authenticate: Basic realm=\"Seller desk\"\r\n",
                "<html><head><title>server says no</title></head></html>"};
    }
    // The same handler plays the proxy: a 407 with Proxy-Authenticate makes the engine ask for the
    // proxy's login instead of the site's.
    if (path == "/proxy-login") {
        if (headers.contains("\r\nProxy-Authorization: " + SellerLogin + "\r\n"))
            return Page("through the proxy");
        return {"407 Proxy Authentication Required",
                "Proxy-Authenticate: Basic realm=\"Office proxy\"\r\n", "no"};
    }
    // Any other path ends here, "/" included. The certificate tests take the title "secure" as
    // proof that the page behind the warning was reached.
    return Page("secure");
}

// The site of the whole program: the web engine takes its proxy once, when it starts.
struct StartedSite
{
    StartedSite()
    {
        // The engine's processes inherit the environment, so the variable and its folder are set
        // up before the application starts. The folder is open to its owner alone, as the XDG
        // rules ask of a runtime directory.
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((folder / "runtime").string()));
        std::filesystem::create_directories(folder / "runtime");
        std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
        // The proxy's address must be known by now, which is why listening is a member with an
        // initialiser: it is ready before this constructor body runs.
        GuiTestApplication(listening.Proxy);
        site = std::make_unique<LoopbackSite>(listening, Serve);
        // 127.0.0.1 shows a certificate made out to itself that nobody vouches for; localhost one
        // made out to another name.
        certificates = site->AddCertificate("127.0.0.1", "127.0.0.1", folder.Path()) &&
                       site->AddCertificate("localhost", "other.example", folder.Path());
    }

    // Members are destroyed in reverse order, so the site goes before the sockets it was given and
    // before the folder its certificates were made in.
    TempFolder folder;
    LoopbackSite::Listening listening = LoopbackSite::Listen();
    std::unique_ptr<LoopbackSite> site;
    // True only when both certificates were made. Just the tests that show the warning or refuse a
    // certificate assert it; the others run without them.
    bool certificates{false};
};

StartedSite& Site()
{
    // Built on the first call and kept until the program ends. SetUpTestSuite makes that call, so
    // the application exists before the first fixture object is constructed.
    static StartedSite site;
    return site;
}

// What a dialog showed: its caption and the texts of its labels.
struct ShownDialog
{
    QString Caption;
    QString Text;
};

// Every label adds its text and a line end, nested labels included. A test that compares Text as a
// whole therefore also fails when a dialog gains a label.
ShownDialog Look(const QDialog& dialog)
{
    ShownDialog shown{dialog.windowTitle(), {}};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        shown.Text += label->text() + QLatin1Char('\n');
    return shown;
}

class BrowserPromptsTest : public WebControlFixture
{
protected:
    static void SetUpTestSuite() { Site(); }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use the site
        // without checking it again.
        ASSERT_TRUE(Site().site && Site().site->isListening()) << "no loopback site";
        UserPrompts::SetTestMode(true);
    }
    void TearDown() override { UserPrompts::SetTestMode(false); }

    // The title of the page at address once it has loaded; empty when it never did.
    static QString LoadedTitle(WebEngineBrowserControl& control, const QString& address)
    {
        return Load(control, address) ? control.View()->title() : QString();
    }

    // The next dialog is looked at into shown, then answered by act.
    static void Answer(ShownDialog& shown, std::function<void(QDialog&)> act)
    {
        // The lambda runs later, when a dialog opens: act is copied into it, but shown is only
        // referred to and must live until then.
        UserPrompts::QueueDialogAnswer([&shown, act](QDialog& dialog) {
            shown = Look(dialog);
            act(dialog);
        });
    }

    // Clicks into the page until it has seen a click: the engine lets a page ask its leave
    // question only after the seller did something on it, and drops a click that comes before
    // the page is drawn.
    static bool ClickPage(WebEngineBrowserControl& control)
    {
        // The view hands its input to this inner widget, so clicks are sent there. Without one the
        // function returns false.
        QWidget* surface = control.View()->focusProxy();
        const QString before = control.View()->title();
        // The outer wait clicks, the inner one gives the page 200 ms to react. If the first click
        // is dropped, the title stays "leave" and the next round clicks again; "clicked 1" ends
        // both waits. Comparing with the title at entry lets a second call start from "clicked 1".
        return surface && QTest::qWaitFor(
                              [&] {
                                  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
                                  return QTest::qWaitFor(
                                      [&] { return control.View()->title() != before; }, 200);
                              },
                              LoadWait);
    }

    // Loads address and waits until the window shows the certificate warning in its place.
    static bool ShowsCertificatePage(WebEngineBrowserControl& control, const QString& address)
    {
        // The spy counts from zero on each call, so a warning still standing from an earlier load
        // does not satisfy the wait: two new completions are needed.
        QSignalSpy complete(&control, &BrowserControl::DocumentComplete);
        control.Navigate(address);
        // The refused load completes, then the warning does.
        return QTest::qWaitFor(
            [&] { return complete.count() >= 2 && control.View()->title() == "证书错误"; },
            LoadWait);
    }

    static QString PageText(BrowserControl& control)
    {
        return Run(control, "document.body ? document.body.innerText : ''",
                   BrowserControl::ScriptWorld::Page)
            .toString();
    }

    static void Type(QDialog& dialog, const char* name, const QString& text)
    {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        // A failed assertion leaves only this function. The caller goes on to press Enter, so the
        // dialog is still closed and the test does not hang on it.
        ASSERT_NE(field, nullptr) << name;
        field->setText(text);
    }
};

// The key goes to the dialog and not to a field, so QDialog presses its default button. The tests
// thereby also check that agreeing is the default.
void PressEnter(QDialog& dialog)
{
    QTest::keyClick(&dialog, Qt::Key_Return);
}

void Cancel(QDialog& dialog)
{
    dialog.reject();
}

TEST_F(BrowserPromptsTest, ScriptQuestionsReachThePageAsTheSellerAnswersThem)
{
    const struct
    {
        const char* path;
        std::function<void(QDialog&)> act;
        QString title;
        QString message;
    } cases[] = {
        {"/confirm", PressEnter, "true", "确定删除?"},
        {"/confirm", Cancel, "false", "确定删除?"},
        {"/prompt",
         [](QDialog& dialog) {
             Type(dialog, "text", "3");
             PressEnter(dialog);
         },
         "text:3", "数量"},
        {"/prompt", Cancel, "null", "数量"},
        {"/alert", PressEnter, "after", "库存不足"},
    };
    for (const auto& page : cases) {
        SCOPED_TRACE(page.path);
        WebEngineBrowserControl* control = NewControl();
        ShownDialog shown;
        Answer(shown, page.act);
        // The script stands still until its question is answered, so the load can end only after
        // act has run.
        EXPECT_EQ(LoadedTitle(*control, QStringLiteral("http://127.0.0.1") + page.path),
                  page.title);
        EXPECT_EQ(shown.Text, "127.0.0.1 上的网页显示:\n" + page.message + '\n');
    }
}

TEST_F(BrowserPromptsTest, APageAsksBeforeTheSellerLeavesIt)
{
    WebEngineBrowserControl* control = NewControl();
    // The view needs a size that holds the click at (50, 50), and it must be shown, since the
    // engine drops clicks on a page not yet drawn.
    control->View()->resize(400, 300);
    host.show();
    ASSERT_EQ(LoadedTitle(*control, "http://127.0.0.1/leave"), "leave");

    ShownDialog shown;
    Answer(shown, Cancel);
    ASSERT_TRUE(ClickPage(*control));
    control->Navigate("http://127.0.0.1/alert");
    // The navigation is held up by the question, so the test waits for the dialog's text and not
    // for a load. The title "clicked 1" then shows that the same page, with its state, is still
    // there.
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.Text.isEmpty(); }, LoadWait));
    EXPECT_EQ(shown.Text,
              "127.0.0.1 上的网页显示:\n确定要离开此网页吗?您所做的更改可能不会保存。\n");
    EXPECT_EQ(control->View()->title(), "clicked 1");

    // Two dialogs follow one another and take the answers in this order: the question on leaving,
    // then the alert of the page that is opened.
    Answer(shown, PressEnter);
    UserPrompts::QueueDialogAnswer(PressEnter);
    ASSERT_TRUE(ClickPage(*control));
    EXPECT_EQ(LoadedTitle(*control, "http://127.0.0.1/alert"), "after");
}

TEST_F(BrowserPromptsTest, APromptStartsWithThePagesText)
{
    WebEngineBrowserControl* control = NewControl();
    QString offered;
    UserPrompts::QueueDialogAnswer([&offered](QDialog& dialog) {
        offered = dialog.findChild<QLineEdit*>("text")->text();
        PressEnter(dialog);
    });
    // Enter on the untouched field returns the offered "1", so the title becomes "text:1".
    EXPECT_EQ(LoadedTitle(*control, "http://127.0.0.1/prompt"), "text:1");
    EXPECT_EQ(offered, "1");
}

TEST_F(BrowserPromptsTest, ASiteLoginOpensThePageAndACancelledOneShowsTheServersAnswer)
{
    ShownDialog shown;
    Answer(shown, Cancel);
    // Another host than the one logged in below: the engine keeps a given login for its site.
    EXPECT_EQ(LoadedTitle(*NewControl(), "http://localhost/login"), "server says no");
    EXPECT_TRUE(shown.Text.contains("localhost 要求输入用户名和密码。"))
        << shown.Text.toStdString();

    Answer(shown, [](QDialog& dialog) {
        Type(dialog, "user", "seller");
        Type(dialog, "password", "secret");
        PressEnter(dialog);
    });
    EXPECT_EQ(LoadedTitle(*NewControl(), "http://127.0.0.1/login"), "logged in");
    EXPECT_EQ(shown.Caption, "需要登录");
    EXPECT_TRUE(shown.Text.contains("127.0.0.1 要求输入用户名和密码。"))
        << shown.Text.toStdString();
    EXPECT_TRUE(shown.Text.contains("Seller desk")) << shown.Text.toStdString();
}

TEST_F(BrowserPromptsTest, AProxyLoginNamesTheProxy)
{
    ShownDialog shown;
    Answer(shown, [](QDialog& dialog) {
        Type(dialog, "user", "seller");
        Type(dialog, "password", "secret");
        PressEnter(dialog);
    });
    EXPECT_EQ(LoadedTitle(*NewControl(), "http://127.0.0.1/proxy-login"), "through the proxy");
    EXPECT_TRUE(shown.Text.contains("代理服务器 127.0.0.1 要求输入用户名和密码。"))
        << shown.Text.toStdString();
    EXPECT_TRUE(shown.Text.contains("Office proxy")) << shown.Text.toStdString();
}

TEST_F(BrowserPromptsTest, HiddenViewsAskNobody)
{
    const struct
    {
        const char* address;
        QString title;
    } pages[] = {
        {"http://127.0.0.1/confirm", "false"},
        {"http://127.0.0.1/prompt", "null"},
        {"http://localhost/login", "server says no"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.address);
        bool asked = false;
        // If a dialog did open, this would note it and agree, and the title would become "true" or
        // "text:1" instead of the refusal expected.
        UserPrompts::QueueDialogAnswer([&asked](QDialog& dialog) {
            asked = true;
            dialog.accept();
        });
        EXPECT_EQ(LoadedTitle(*NewControl(WebEngineBrowserControl::Role::Hidden), page.address),
                  page.title);
        EXPECT_FALSE(asked);
        // The unused answer refers to this round's asked and must not run in a later round; test
        // mode is set anew before the next one is queued.
        UserPrompts::SetTestMode(true);
    }
}

TEST_F(BrowserPromptsTest, ABadCertificateShowsWhatIsWrongWithIt)
{
    ASSERT_TRUE(Site().certificates) << "openssl made no certificates";
    const struct
    {
        QString address;
        QString fault;
    } sites[] = {
        {"https://localhost/", "此证书是颁发给其他网站的,不是颁发给 localhost 的。"},
        {"https://127.0.0.1/", "此证书不是由受信任的机构颁发的。"},
    };
    for (const auto& site : sites) {
        SCOPED_TRACE(site.address.toStdString());
        WebEngineBrowserControl* control = NewControl();
        ASSERT_TRUE(ShowsCertificatePage(*control, site.address));
        const QString text = PageText(*control);
        EXPECT_TRUE(text.contains(site.fault)) << text.toStdString();
        EXPECT_TRUE(text.contains(QUrl(site.address).host() + " 出示的证书不能证明这就是"))
            << text.toStdString();
        // The warning stands in for the page, yet the control still reports the address that was
        // asked for.
        EXPECT_EQ(control->LocationUrl(), site.address);
    }
}

TEST_F(BrowserPromptsTest, ASiteWithABadCertificateOpensOnlyThroughTheSecondChoice)
{
    ASSERT_TRUE(Site().certificates) << "openssl made no certificates";
    WebEngineBrowserControl* control = NewControl();
    ASSERT_TRUE(ShowsCertificatePage(*control, "https://127.0.0.1/"));
    // The same address asked for again is refused again.
    ASSERT_TRUE(ShowsCertificatePage(*control, "https://127.0.0.1/"));

    // Plays the seller's two steps, unfolding the details and pressing the element "proceed". The
    // two refusals before show that asking again does not count as consent.
    Run(*control,
        "document.querySelector('details').open = true;"
        "document.getElementById('proceed').click();",
        BrowserControl::ScriptWorld::Page);
    ASSERT_TRUE(
        QTest::qWaitFor([control] { return control->View()->title() == "secure"; }, LoadWait));
}

TEST_F(BrowserPromptsTest, AHiddenViewRefusesABadCertificate)
{
    ASSERT_TRUE(Site().certificates) << "openssl made no certificates";
    WebEngineBrowserControl* control = NewControl(WebEngineBrowserControl::Role::Hidden);
    QSignalSpy complete(control, &BrowserControl::DocumentComplete);
    control->Navigate("https://127.0.0.1/");
    ASSERT_TRUE(complete.wait(LoadWait));
    // An empty and a null string compare equal in Qt, so this demands real text: the hidden view
    // ends on some page of its own, neither the site's nor the warning.
    EXPECT_NE(PageText(*control), QString());
    EXPECT_NE(control->View()->title(), "secure");
    EXPECT_NE(control->View()->title(), "证书错误");
}

} // namespace
