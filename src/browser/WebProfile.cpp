#include "WebProfile.h"

#include "browser/CookieLine.h"
#include "platform/CookieFile.h"
#include "platform/CookieJar.h"
#include "platform/InternetSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDateTime>
#include <QNetworkCookie>
#include <QStandardPaths>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

const QString StorageName = QStringLiteral("Kelvo");
const QString SavedCookiesName = QStringLiteral("/login-cookies.txt");
constexpr int SaveCookiesDelayMs = 2000;

// The line that removes a cookie from the jar: the same cookie, expired long ago.
std::string ExpiredLine(const QNetworkCookie& cookie)
{
    QNetworkCookie expired = cookie;
    expired.setExpirationDate(QDateTime::fromSecsSinceEpoch(1));
    return CookieLine::FromWeb(expired);
}

} // namespace

WebProfile::WebProfile(CookieJar& jar, const QString& storagePath, QObject* parent)
    : QObject(parent), m_jar(jar), m_storagePath(storagePath)
{
    m_saveCookies.setSingleShot(true);
    m_saveCookies.setInterval(SaveCookiesDelayMs);
    connect(&m_saveCookies, &QTimer::timeout, this, &WebProfile::SaveCookies);
}

WebProfile::WebProfile(CookieJar& jar, ThisRunOnly) : WebProfile(jar)
{
    m_keepsNothing = true;
}

// Cookies a fetch of the internet session stored since the last change are kept as well.
WebProfile::~WebProfile()
{
    SaveCookies();
}

QString WebProfile::SavedCookiesPath() const
{
    return (m_storagePath.isEmpty() ? DefaultStoragePath() : m_storagePath) + SavedCookiesName;
}

void WebProfile::SaveCookiesSoon()
{
    m_saveCookies.start();
}

// Only a profile that read the saved cookies writes them back, so that a program that never
// started the engine cannot replace them with the few cookies of its own fetches.
void WebProfile::SaveCookies()
{
    m_saveCookies.stop();
    if (!m_engine || m_keepsNothing)
        return;
    const QString path = SavedCookiesPath();
    QDir().mkpath(QFileInfo(path).path());
    CookieFile::SaveLasting(QFile::encodeName(path).toStdString(), m_jar);
}

// Named after the product, not after the program that runs: the browser and the headless
// commands keep one store, and with it one login.
QString WebProfile::DefaultStoragePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kelvo/QtWebEngine/") + StorageName;
}

QWebEngineProfile* WebProfile::Engine()
{
    if (!m_engine)
        StartEngine();
    return m_engine;
}

void WebProfile::StartEngine()
{
    if (m_keepsNothing) {
        m_engine = new QWebEngineProfile(this);
    } else {
        m_engine = new QWebEngineProfile(StorageName, this);
        const QString storage = m_storagePath.isEmpty() ? DefaultStoragePath() : m_storagePath;
        m_engine->setPersistentStoragePath(storage);
        m_engine->setCachePath(storage + QStringLiteral("/cache"));
    }
    m_engine->setHttpAcceptLanguage(QString::fromLatin1(NetworkContext::AcceptLanguage));
    // Looking up host names ahead of a click would be traffic nobody asked for.
    m_engine->settings()->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    // No window shows a page's icon; fetching it after every page would be traffic for nothing.
    m_engine->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);

    connect(m_engine, &QWebEngineProfile::downloadRequested, this, &WebProfile::OfferDownload);

    if (!m_keepsNothing)
        CookieFile::LoadLasting(QFile::encodeName(SavedCookiesPath()).toStdString(), m_jar);
    QWebEngineCookieStore* store = m_engine->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &WebProfile::KeepWebCookie);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &WebProfile::DropWebCookie);
    TakeJarCookies();
    // The cookies kept from earlier runs reach the jar through cookieAdded.
    store->loadAllCookies();
}

void WebProfile::TakeJarCookies()
{
    QWebEngineCookieStore* store = Engine()->cookieStore();
    for (const std::string& line : m_jar.Cookies()) {
        const std::string key = CookieLine::KeyOf(line);
        QNetworkCookie cookie;
        QUrl origin;
        if (key.empty() || m_shared[key] == line || !CookieLine::ToWeb(line, cookie, origin))
            continue;
        m_shared[key] = line;
        store->setCookie(cookie, origin);
    }
}

void WebProfile::KeepWebCookie(const QNetworkCookie& cookie)
{
    const std::string line = CookieLine::FromWeb(cookie);
    std::string& shared = m_shared[CookieLine::KeyOf(line)];
    if (shared == line)
        return;
    shared = line;
    m_jar.AddCookie(line);
    SaveCookiesSoon();
}

// A cookie the web engine replaces is reported removed before its successor is added; only a
// removal of the cookie both sides hold reaches the jar.
void WebProfile::DropWebCookie(const QNetworkCookie& cookie)
{
    const std::string line = CookieLine::FromWeb(cookie);
    const auto shared = m_shared.find(CookieLine::KeyOf(line));
    if (shared == m_shared.end() || shared->second != line)
        return;
    m_shared.erase(shared);
    m_jar.AddCookie(ExpiredLine(cookie));
    SaveCookiesSoon();
}

void WebProfile::LetDownload(QWebEnginePage* page)
{
    m_downloadingPages.insert(page);
    connect(page, &QObject::destroyed, this,
            [this](QObject* gone) { m_downloadingPages.erase(gone); });
}

void WebProfile::OfferDownload(QWebEngineDownloadRequest* request)
{
    const QWebEnginePage* page = request->page();
    if (page && m_downloadingPages.count(page) != 0)
        emit DownloadRequested(request);
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
        request->cancel();
}
