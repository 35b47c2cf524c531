/*
 * Decides what happens when a web page asks for something beyond its own content: a login, an
 * answer to a question, a new window, a move to another address. The Answerer given at
 * construction splits the requests meant for a person: with Seller they become dialogs over the
 * view, with Nobody they are answered as cancelled and no dialog appears. Only a Seller page gets
 * a certificate page, which hears of a main-frame navigation before NavigationStarting goes out.
 */
#include "BrowserPage.h"

#include "browser/CertificateErrorPage.h"
#include "browser/PageDialog.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QWebEngineView>

namespace {

// The engine puts a page's leave question to the page as a confirm box with this text of its own.
QString EngineLeaveQuestion()
{
    // Context and source text have to match the engine's own exactly, so that the lookup gives the
    // same translated string as the engine's; otherwise javaScriptConfirm would take the leave
    // question for an ordinary confirm.
    return QCoreApplication::translate(
        "QWebEnginePage",
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

} // namespace

BrowserPage::BrowserPage(QWebEngineProfile* profile, Answerer answerer, QObject* parent)
    : QWebEnginePage(profile, parent), m_answerer(answerer)
{
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& address, QAuthenticator* login) {
                AnswerLogin(HttpLoginDialog::Asker::Site, address.host(), *login);
            });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl&, QAuthenticator* login, const QString& proxyHost) {
                AnswerLogin(HttpLoginDialog::Asker::Proxy, proxyHost, *login);
            });
    // A certificate error that nobody accepts is refused by the engine itself.
    if (answerer == Answerer::Seller)
        m_certificatePage = new CertificateErrorPage(*this);
}

// Unanswered, a login request would be sent again with nothing until the engine gives up.
void BrowserPage::AnswerLogin(HttpLoginDialog::Asker asker, const QString& host,
                              QAuthenticator& login)
{
    // Assigning a null QAuthenticator is how the engine is told that the login is cancelled.
    if (m_answerer == Answerer::Nobody)
        login = QAuthenticator();
    else
        HttpLoginDialog::Answer(asker, host, login, DialogParent());
}

QWidget* BrowserPage::DialogParent() const
{
    // Looked up on each call, as a page can be put into a view after it is built; null when no
    // view shows it.
    return QWebEngineView::forPage(this);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Navigations of inner frames are held back: they would clear the seller's choice or reset the
    // stage while the page itself stays where it is.
    if (isMainFrame && m_certificatePage)
        m_certificatePage->NoteNavigation(url, type);
    if (isMainFrame)
        emit NavigationStarting(url);
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* BrowserPage::createWindow(WebWindowType)
{
    return m_windowFactory ? m_windowFactory() : nullptr;
}

void BrowserPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message)
{
    if (m_answerer == Answerer::Seller)
        PageDialog::ShowMessage(DialogParent(), securityOrigin, message);
}

// Nobody there to answer, a question counts as cancelled.
bool BrowserPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& message)
{
    if (m_answerer == Answerer::Nobody)
        return false;
    if (message == EngineLeaveQuestion())
        return PageDialog::AskLeave(DialogParent(), securityOrigin);
    return PageDialog::Ask(DialogParent(), securityOrigin, message);
}

bool BrowserPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                                   const QString& defaultValue, QString* result)
{
    if (m_answerer == Answerer::Nobody)
        return false;
    const std::optional<QString> answer =
        PageDialog::AskText(DialogParent(), securityOrigin, message, defaultValue);
    // On a cancelled prompt result stays untouched. Returning has_value() rather than testing the
    // text keeps a confirmed empty answer apart from a cancelled one.
    if (answer)
        *result = *answer;
    return answer.has_value();
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int lineNumber,
                                           const QString& sourceId)
{
    if (!m_silent)
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
}
