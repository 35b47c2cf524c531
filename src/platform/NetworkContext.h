#pragma once

#include <chrono>
#include <cstddef>
#include <string>

class ConnectionShelf;
class CookieJar;

// What one transfer may take: the size of its body as it is handed to the reader (after any
// decoding, so a compressed body cannot swell past it) and the time from opening the address to
// its last byte. A transfer that goes beyond either breaks off as failed.
struct TransferLimits
{
    std::size_t MaxBodyBytes;
    std::chrono::milliseconds Deadline;
};

// What every connection of the process shares: the proxy, the cookie jar, the open connections,
// the user agent and the limits of every transfer.
struct NetworkContext
{
    std::string Proxy;           // "host:port"; empty: connect directly
    CookieJar* Cookies{nullptr}; // shared with the browser windows; may be null
    // Connections kept open between transfers; null: every transfer opens its own.
    ConnectionShelf* Connections{nullptr};
    std::string UserAgent{DefaultUserAgent()};
    // How long one read of a body waits for data before it comes back empty.
    std::chrono::milliseconds ReadWindow{1000};
    // A marketplace page is a few hundred KB; 8 MB leaves ample room. Three minutes let the
    // largest page arrive even over a slow line of about 50 KB/s, and end a page that trickles
    // for ever within minutes.
    TransferLimits Pages{8u << 20, std::chrono::minutes(3)};
    // Item pictures are well below 1 MB; 20 MB at about 70 KB/s takes five minutes.
    TransferLimits Pictures{20u << 20, std::chrono::minutes(5)};

    static std::string DefaultUserAgent();

    // The languages every request of the process asks for, the web engine's as well: Chinese
    // sites answer in Chinese whatever the desktop's language.
    static constexpr const char* AcceptLanguage = "zh-CN,zh;q=0.9";
};
