#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>

#include <optional>

class QWebEngineLoadingInfo;

// What a seller's window shows when a site's certificate does not hold: instead of the engine's
// network error, a page that says that the site's certificate is at fault, for which host and
// what is wrong with it. The window stays safe: the load is refused. Only the second, explicit
// choice on that page ("继续前往 … (不安全)", behind "高级") loads the address again with the
// certificate accepted; the engine keeps that decision for the host until the browser ends.
class CertificateErrorPage : public QObject
{
    Q_OBJECT

public:
    // Watches page, whose child it becomes.
    explicit CertificateErrorPage(QWebEnginePage& page);

    // The page's main frame is about to load url; the page tells every such navigation.
    void NoteNavigation(const QUrl& url, QWebEnginePage::NavigationType type);

    // The page for a refused certificate of address; faults say what is wrong with it.
    static QString Html(const QUrl& address, const QStringList& faults, bool overridable);
    // Everything wrong with the certificate error reports, in the seller's words: the engine
    // names only the gravest fault, a certificate nobody vouches for hides a wrong name or date.
    static QStringList Faults(const QWebEngineCertificateError& error);

private:
    enum class Stage
    {
        None,
        // The load failed on the certificate; the page is to show when the failure is reported.
        Refused,
        // The page is on its way into the window.
        Showing,
        // The page is what the window shows; a click on its link is the seller's choice.
        Shown,
    };

    void Decide(const QWebEngineCertificateError& error);
    void FollowLoading(const QWebEngineLoadingInfo& loading);

    QWebEnginePage& m_page;
    Stage m_stage{Stage::None};
    QUrl m_address;
    QStringList m_faults;
    bool m_overridable{false};
    // The host the seller chose to go on to; its next certificate error is accepted.
    QString m_chosenHost;
};
