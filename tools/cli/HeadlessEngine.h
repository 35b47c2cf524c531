#pragma once

#include "platform/CookieJar.h"
#include "platform/InternetSession.h"
#include "platform/MarketSettings.h"
#include "platform/TransferPool.h"

#include <QApplication>

#include <memory>

class WebProfile;

// What a headless command runs on: the web engine on the offscreen platform (without its sandbox
// for root), one cookie jar and network for every connection and web view, and the pool of the
// command's transfers. The pool ends first, so no transfer outlives the network it uses. Its web
// profile is the browser's own persistent one, so a login kept by the browser serves here too.
class HeadlessEngine
{
public:
    explicit HeadlessEngine(MarketSettings market);
    ~HeadlessEngine();

    QApplication& Application() { return *m_application; }
    const MarketSettings& Market() const { return m_market; }
    const NetworkContext& Network() const { return m_network; }
    TransferPool& Transfers() { return m_transfers; }
    WebProfile& Web() { return *m_web; }

    // Adds the cookies of a cookie file (the tab-separated lines that curl and browsers export)
    // to the one cookie jar; call it before the first web view, which hands the jar's cookies to
    // the web engine. False when the file cannot be read or holds no cookie.
    bool LoadCookieFile(const std::string& path);

private:
    MarketSettings m_market;
    CookieJar m_cookies;
    NetworkContext m_network;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<WebProfile> m_web;
    TransferPool m_transfers;
};
