#pragma once

#include "browser/HttpLoginDialog.h"

#include <QWebEnginePage>

#include <functional>

class CertificateErrorPage;
class QAuthenticator;

// The page of one web view: reports each navigation of the page itself before it starts, keeps
// quiet when silent (no script messages on the console), and asks its owner where a window that
// the page opens on its own should go. What the page asks of a person — its alert, confirm,
// prompt and leave questions, a site's or proxy's login, going on past a bad certificate — is
// put to the seller in a seller's window; in a view nobody watches it is answered as cancelled.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // Gives the page that a page-requested window is to load in; null refuses the window.
    using WindowFactory = std::function<QWebEnginePage*()>;

    enum class Answerer
    {
        Seller,
        Nobody,
    };

    BrowserPage(QWebEngineProfile* profile, Answerer answerer, QObject* parent);

    void SetSilent(bool silent) { m_silent = silent; }
    void SetWindowFactory(WindowFactory factory) { m_windowFactory = std::move(factory); }

signals:
    // The page (not a frame inside it) is about to load address; the load is never refused.
    void NavigationStarting(const QUrl& address);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceId) override;

private:
    void AnswerLogin(HttpLoginDialog::Asker asker, const QString& host, QAuthenticator& login);
    QWidget* DialogParent() const;

    Answerer m_answerer;
    CertificateErrorPage* m_certificatePage{nullptr};
    bool m_silent{false};
    WindowFactory m_windowFactory;
};
