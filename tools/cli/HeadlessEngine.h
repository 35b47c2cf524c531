#pragma once

#include "platform/ConnectionShelf.h"
#include "platform/CookieJar.h"
#include "platform/MarketSettings.h"
#include "platform/NetworkContext.h"
#include "platform/TransferPool.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <string>

class WebProfile;

// What a headless command runs on: the web engine on the offscreen platform (without its sandbox
// for root), one cookie jar and network for every connection and web view, and the pool of the
// command's transfers with the connections they keep open. The pool ends first, so no transfer
// outlives the network it uses. Its web profile is the browser's own persistent one, so a login
// kept by the browser serves here too, unless the command was given a login of its own.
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

    // The seller's login for every connection: the cookies of the cookie file when one is given,
    // else the login the browser keeps beside its web store, which the web profile hands the jar
    // when it starts. A cookie file serves this run alone: the command runs on a web profile that
    // keeps nothing, takes only the cookies of the marketplace's and the mall's domains, and says
    // how many of other sites it left out. False when the cookie file cannot be read or holds no
    // cookie of those domains. Call it before the first web view.
    bool UseLogin(const std::optional<std::string>& cookieFile);

    // The application's own "moban.csv", beside the executable or in the installed data folder.
    static std::string PackageTemplate();

private:
    MarketSettings m_market;
    CookieJar m_cookies;
    ConnectionShelf m_connections; // goes before the cookie jar its connections use
    NetworkContext m_network;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<WebProfile> m_web;
    TransferPool m_transfers;
};
