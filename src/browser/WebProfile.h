#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <set>
#include <string>

class CookieJar;
class QNetworkCookie;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

// The one web profile that every web view of the process uses — browser windows and the
// dialogs' hidden browsers alike. It is persistent (cookies and cache survive a restart) unless
// it keeps nothing, and its cookies are the internet session's cookie jar, both ways: a seller
// who logs in in a window is logged in for every fetch and download, and cookies the session
// received reach the windows.
//
// Create it after the application object; delete it after the last web view. The web engine
// itself starts with the first web view (the first call of Engine()): starting it takes longer
// than anything else the browser does before its main window shows, so the window need not
// wait for it.
class WebProfile : public QObject
{
    Q_OBJECT

public:
    // storagePath: the folder of the persistent store; empty for DefaultStoragePath().
    explicit WebProfile(CookieJar& jar, const QString& storagePath = {}, QObject* parent = nullptr);

    // A profile that keeps nothing (off the record): its cookies and cache end with the process,
    // and it neither reads nor writes the login kept in the store. For a login given for one run.
    struct ThisRunOnly
    {
    };
    WebProfile(CookieJar& jar, ThisRunOnly);
    ~WebProfile() override;

    // The user's store of the product, whichever of its programs runs: the browser's windows and
    // the headless commands share cookies (the seller's login) and cache.
    static QString DefaultStoragePath();

    // The engine's profile, started on the first call.
    QWebEngineProfile* Engine();

    // Hands the web engine the cookies the jar gained or changed since the last call. Every
    // navigation calls it, since the jar tells nobody when a fetch stored a cookie.
    void TakeJarCookies();

    // The cookies of the jar that outlive a session, kept in the store between runs. The web
    // engine keeps its own, but tells the jar nothing of them when it starts, and the internet
    // session's fetches need them as much as the pages do: a seller's login.
    QString SavedCookiesPath() const;

    // The page may download: a page of the seller's windows. A download of any other page (a
    // hidden view's, or one whose page is gone) is dropped.
    void LetDownload(QWebEnginePage* page);

signals:
    // A page that may download asks to. A request that no handler accepts is dropped.
    void DownloadRequested(QWebEngineDownloadRequest* request);

private:
    void OfferDownload(QWebEngineDownloadRequest* request);
    void StartEngine();
    void SaveCookiesSoon();
    void SaveCookies();
    void KeepWebCookie(const QNetworkCookie& cookie);
    void DropWebCookie(const QNetworkCookie& cookie);

    CookieJar& m_jar;
    QString m_storagePath;
    bool m_keepsNothing{false};
    QWebEngineProfile* m_engine{nullptr};
    QTimer m_saveCookies; // a page sets many cookies at once: they are written once, a little later
    // Per cookie key, the line both sides agree on, so that a cookie handed to one side and
    // reported back by it is not handed over again.
    std::map<std::string, std::string> m_shared;
    std::set<const QObject*> m_downloadingPages;
};
