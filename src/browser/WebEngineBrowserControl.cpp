#include "WebEngineBrowserControl.h"

#include "browser/BrowserPage.h"
#include "browser/EndedPageNotice.h"
#include "browser/WebProfile.h"
#include "platform/ProcessMemory.h"
#include "platform/QtCodePage.h"
#include "uisupport/UserPrompts.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <array>
#include <memory>

namespace {

// A marketplace page is a few hundred KB; a body beyond this many characters is no page the
// readers want, and its copy would cost this process as much memory again as the page itself.
constexpr int MaxDocumentCharacters = 8 << 20;

// A hidden view is only read, and a page grows without end when its server wants it to. Past
// this many characters of text, or this many nodes, the page is no item or list page (those hold
// some ten thousand of either): its loading is ended there. The engine holds much more than the
// page's text meanwhile, the answer it received and has not yet parsed among it.
constexpr int MaxHiddenPageCharacters = 2 << 20;
constexpr int MaxHiddenPageNodes = 200000;

// Counts what the page's parser and scripts add, in the readers' own world, from the moment the
// document exists. Text added to a node already counted is not seen; the parser adds a long text
// in nodes of its own.
const QString HiddenPageLimitScript =
    QStringLiteral("(function () {"
                   "  var characters = 0, nodes = 0;"
                   "  var observer = new MutationObserver(function (records) {"
                   "    for (var r = 0; r < records.length; ++r) {"
                   "      var added = records[r].addedNodes;"
                   "      nodes += added.length;"
                   "      for (var n = 0; n < added.length; ++n)"
                   "        characters += (added[n].textContent || '').length;"
                   "    }"
                   "    if (characters <= %1 && nodes <= %2) return;"
                   "    observer.disconnect();"
                   "    window.pageTooLarge = true;"
                   "    window.stop();"
                   "  });"
                   "  observer.observe(document, { childList: true, subtree: true });"
                   "})()")
        .arg(MaxHiddenPageCharacters)
        .arg(MaxHiddenPageNodes);

const QString LimitReachedScript = QStringLiteral("window.pageTooLarge === true");

// Everything a reader wants from the page in one call, so that body, text, title and address
// always belong to the same document. Null while the document has no body yet; "tooLarge" when
// the page is larger than a page can be. Lines of the body text end in CR LF, as the text rules
// of the item pages expect.
const QString ReadingScript =
    QStringLiteral("(function () {"
                   "  var tooLarge = { tooLarge: true, address: document.URL };"
                   "  if (window.pageTooLarge) return tooLarge;"
                   "  var body = document.body;"
                   "  if (!body) return null;"
                   "  var html = body.innerHTML;"
                   "  if (html.length > %1) return tooLarge;"
                   "  var text = body.innerText;"
                   "  if (text.length > %1) return tooLarge;"
                   "  return { html: html,"
                   "           text: text.replace(/\\r?\\n/g, '\\r\\n'),"
                   "           title: document.title, address: document.URL };"
                   "})()")
        .arg(MaxDocumentCharacters);

// Page zoom standing in for the five text sizes.
constexpr std::array<qreal, WebEngineBrowserControl::ZoomLevels> ZoomFactors{0.75, 0.9, 1.0, 1.2,
                                                                             1.5};

EndedPageNotice::Reason ReasonOf(QWebEnginePage::RenderProcessTerminationStatus status)
{
    return status == QWebEnginePage::KilledTerminationStatus ? EndedPageNotice::Reason::Killed
                                                             : EndedPageNotice::Reason::Crashed;
}

DocumentSnapshot SnapshotOf(const QVariant& result)
{
    DocumentSnapshot snapshot;
    if (result.typeId() != QMetaType::QVariantMap)
        return snapshot;
    const QVariantMap fields = result.toMap();
    snapshot.Address = QtCodePage::ToGbk(fields.value("address").toString());
    if (fields.value("tooLarge").toBool()) {
        snapshot.TooLarge = true;
        return snapshot;
    }
    snapshot.Loaded = true;
    snapshot.BodyHtml = QtCodePage::ToGbk(fields.value("html").toString());
    snapshot.BodyText = QtCodePage::ToGbk(fields.value("text").toString());
    snapshot.Title = QtCodePage::ToGbk(fields.value("title").toString());
    return snapshot;
}

void ReadOnly(QWebEnginePage& page)
{
    QWebEngineSettings& settings = *page.settings();
    settings.setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings.setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    QWebEngineScript limit;
    limit.setSourceCode(HiddenPageLimitScript);
    limit.setInjectionPoint(QWebEngineScript::DocumentCreation);
    limit.setWorldId(QWebEngineScript::ApplicationWorld);
    limit.setRunsOnSubFrames(false);
    page.scripts().insert(limit);
}

quint32 WorldId(BrowserControl::ScriptWorld world)
{
    return world == BrowserControl::ScriptWorld::Isolated ? QWebEngineScript::ApplicationWorld
                                                          : QWebEngineScript::MainWorld;
}

} // namespace

WebEngineBrowserControl::WebEngineBrowserControl(WebProfile& profile, QWidget* parent, Role role)
    : m_profile(profile), m_role(role), m_view(new QWebEngineView(parent))
{
    // The control becomes the view's child before the page does, so it is deleted first: a
    // script answer that the page's deletion flushes out finds no control and is dropped.
    setParent(m_view);
    UseNewPage();
    if (role == Role::Window) {
        // A window keeps its page for as long as it lives: what is set up here is set up once.
        ReportEndedPages();
        profile.LetDownload(m_page);
        connect(m_page, &QWebEnginePage::windowCloseRequested, this, [this] {
            if (m_openedByPage)
                emit CloseRequested();
        });
    } else {
        m_rendererWatch.setInterval(RendererWatchInterval);
        connect(&m_rendererWatch, &QTimer::timeout, this,
                &WebEngineBrowserControl::WatchRendererMemory);
    }
    connect(m_view, &QWebEngineView::printFinished, this, &WebEngineBrowserControl::FinishPrinting);
}

void WebEngineBrowserControl::UseNewPage()
{
    m_overLimit = false;
    m_page = new BrowserPage(m_profile.Engine(),
                             m_role == Role::Window ? BrowserPage::Answerer::Seller
                                                    : BrowserPage::Answerer::Nobody,
                             m_view);
    if (m_role == Role::Hidden)
        ReadOnly(*m_page);
    m_page->SetSilent(m_silent);
    m_view->setPage(m_page);
    connect(m_page, &BrowserPage::NavigationStarting, this,
            [this](const QUrl& address) { emit BeforeNavigate(address.toString()); });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowserControl::ReportLoading);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString&, bool ok) { emit PrintFinished(ok); });
}

WebEngineBrowserControl::~WebEngineBrowserControl() = default;

void WebEngineBrowserControl::LoadBlankPage()
{
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
}

void WebEngineBrowserControl::Navigate(const QString& address)
{
    m_profile.TakeJarCookies();
    m_view->setUrl(QUrl::fromUserInput(address));
}

QString WebEngineBrowserControl::LocationUrl() const
{
    return m_page->url().toString();
}

// A control that has loaded nothing has no document; the answer still comes later, as it
// always does.
void WebEngineBrowserControl::ReadDocument(DocumentCallback done)
{
    if (m_overLimit) {
        DocumentSnapshot tooLarge;
        tooLarge.Address = QtCodePage::ToGbk(m_page->url().toString());
        tooLarge.TooLarge = true;
        QTimer::singleShot(0, this, [done, tooLarge] { done(tooLarge); });
        return;
    }
    if (m_page->url().isEmpty()) {
        QTimer::singleShot(0, this, [done] { done(DocumentSnapshot{}); });
        return;
    }
    RunScript(ReadingScript, ScriptWorld::Isolated,
              [done](const QVariant& result) { done(SnapshotOf(result)); });
}

void WebEngineBrowserControl::RunScript(const QString& script, ScriptWorld world,
                                        ScriptCallback done)
{
    QPointer<WebEngineBrowserControl> alive(this);
    m_page->runJavaScript(script, WorldId(world), [alive, done](const QVariant& result) {
        if (alive && done)
            done(result);
    });
}

void WebEngineBrowserControl::Stop()
{
    m_view->stop();
    if (m_notice && m_page->renderProcessPid() > 0)
        LetGoUnlessItAnswers();
}

// A window's page stays where the seller sees it. A hidden view takes a fresh page instead, and
// the engine lets go of all the old one held: its document, its scripts and the renderer it had
// to itself. (The engine's own discarding keeps the page's address, and loads it again with the
// next navigation.) The old page may be the one whose answer is being handled: it goes later,
// and tells this control nothing more.
void WebEngineBrowserControl::Discard()
{
    m_view->stop();
    if (m_role == Role::Window)
        return;
    m_rendererWatch.stop();
    BrowserPage* givenUp = m_page;
    givenUp->disconnect(this);
    givenUp->setParent(nullptr);
    UseNewPage();
    givenUp->deleteLater();
}

void WebEngineBrowserControl::SetSilent(bool silent)
{
    m_silent = silent;
    m_page->SetSilent(silent);
}

void WebEngineBrowserControl::GoBack()
{
    m_view->back();
}

void WebEngineBrowserControl::GoForward()
{
    m_view->forward();
}

void WebEngineBrowserControl::Refresh()
{
    m_page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

int WebEngineBrowserControl::SetZoomLevel(int level)
{
    if (level < 0 || level >= ZoomLevels)
        return 0;
    m_view->setZoomFactor(ZoomFactors[static_cast<std::size_t>(level)]);
    m_zoomLevel = level;
    return 1;
}

void WebEngineBrowserControl::Print(QWidget* dialogParent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), dialogParent);
    if (UserPrompts::Exec(dialog) != QDialog::Accepted)
        return;
    // The printer must outlive the printing, which ends with printFinished.
    m_printer = std::move(printer);
    m_view->print(m_printer.get());
}

void WebEngineBrowserControl::PrintToPdf(const QString& path)
{
    m_page->printToPdf(path);
}

void WebEngineBrowserControl::SetNewWindowFactory(NewWindowFactory factory)
{
    m_page->SetWindowFactory([factory]() -> QWebEnginePage* {
        WebEngineBrowserControl* control = factory ? factory() : nullptr;
        if (!control)
            return nullptr;
        control->m_openedByPage = true;
        return control->m_page;
    });
}

// A page that failed still shows (the engine's error page) and is complete; a load that was
// stopped or replaced by another is not, unless a hidden page's limit stopped it: what there is
// of that page is all there will be, and its reader learns it is too large.
void WebEngineBrowserControl::ReportLoading(const QWebEngineLoadingInfo& loading)
{
    if (m_role == Role::Hidden && loading.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_overLimit = false;
        m_rendererWatch.start();
    }
    if (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
        loading.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        emit DocumentComplete(LocationUrl());
        return;
    }
    if (m_role == Role::Hidden && loading.status() == QWebEngineLoadingInfo::LoadStoppedStatus)
        RunScript(LimitReachedScript, ScriptWorld::Isolated, [this](const QVariant& reached) {
            if (reached.toBool())
                emit DocumentComplete(LocationUrl());
        });
}

// A hidden page has a renderer of its own (every page has): when it holds more than a hidden page
// may, whatever the page's text and nodes, the page is stopped and reads as too large, and the
// wait that loaded it gives it up and lets the renderer go with it.
void WebEngineBrowserControl::WatchRendererMemory()
{
    if (ProcessMemory::ResidentBytes(m_page->renderProcessPid()) <= m_rendererLimit)
        return;
    m_rendererWatch.stop();
    m_overLimit = true;
    m_view->stop();
    emit DocumentComplete(LocationUrl());
}

// A window whose page process ended says so over the page instead of staying grey, until the
// page loads again.
void WebEngineBrowserControl::ReportEndedPages()
{
    m_notice = new EndedPageNotice(*m_view);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, m_notice,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                m_notice->Show(ReasonOf(status), m_page->url());
            });
    connect(m_page, &QWebEnginePage::loadStarted, m_notice, [this] {
        m_notice->hide();
        m_page->setVisible(m_view->isVisible());
    });
    connect(m_notice, &EndedPageNotice::ReloadRequested, m_page,
            [this] { m_page->triggerAction(QWebEnginePage::Reload); });
}

// A page busy with an endless script goes on with it whatever the stop. When it has not answered
// a question of ours a moment later, the window lets go of the page, which ends the page's work
// (its process too, unless a window the page opened shares it), and says so.
void WebEngineBrowserControl::LetGoUnlessItAnswers()
{
    auto answered = std::make_shared<bool>(false);
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [answered](const QVariant&) { *answered = true; });
    QTimer::singleShot(StopAnswerWait, this, [this, answered] {
        if (*answered || m_notice->isVisible() ||
            m_page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
            return;
        // The engine lets go only of a page that nobody sees; the notice covers it.
        m_page->setVisible(false);
        m_page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
        m_notice->Show(EndedPageNotice::Reason::NotAnswering, m_page->url());
    });
}

void WebEngineBrowserControl::FinishPrinting(bool ok)
{
    m_printer.reset();
    emit PrintFinished(ok);
}
