#pragma once

#include <QDialog>

class QAuthenticator;
class QLineEdit;

// The dialog a site's (or the proxy's) request for a login brings up in a seller's window: which
// host asks, in which realm, and the user name and password typed for it. What is typed goes to
// that one request and into nothing that outlives the session.
class HttpLoginDialog : public QDialog
{
    Q_OBJECT

public:
    // Who asks: the site itself (401) or the proxy on the way to it (407).
    enum class Asker
    {
        Site,
        Proxy,
    };

    HttpLoginDialog(Asker asker, const QString& host, const QString& realm, QWidget* parent);

    // Shows the dialog through the prompts seam and answers authenticator with what was typed;
    // cancelled, the authenticator is made null, and the page shows the server's own answer.
    static void Answer(Asker asker, const QString& host, QAuthenticator& authenticator,
                       QWidget* parent);

private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};
