#pragma once

#include "TransferFailure.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CancelFlag;
class ConnectionShelf;
class CookieJar;

// The time-outs a caller may ask of a session (the history batch does); without them a session
// still bounds every wait with its defaults. A request is a few hundred bytes, so sending it is
// bounded by the connect time-out of the connection it goes over.
struct InternetTimeouts
{
    std::chrono::milliseconds Connect{5000}; // per try
    int ConnectRetries{7};                   // further tries when no connection could be made
    std::chrono::milliseconds Receive{7000}; // for the headers, and for any one read of the body
};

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

// An opened address: the body is read in small chunks as it arrives. A body that passes its
// transfer's limits ends as failed after the bytes that were within them.
class InternetFile
{
public:
    virtual ~InternetFile() = default;

    // Waits up to the read window for data and copies at most size bytes of it into buffer.
    // Returns the number of bytes copied; 0 when nothing arrived in the window or the body ended.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;

    // True once the whole body has been read, or the transfer broke off (then Failed() is true).
    virtual bool Ended() const = 0;
    virtual bool Failed() const = 0;
    // Why the transfer broke off; None while it has not.
    virtual TransferFailure Failure() const = 0;

    // Reads the rest of the body and throws it away, so that its connection can carry the next
    // transfer. A rest that is large or does not come at once is left: the connection closes.
    virtual void SkipRest() = 0;

    virtual long StatusCode() const = 0;
};

// Stands for the platform's internet client: opens addresses over HTTP(S) with the reload and
// no-cache flags, through the shared proxy and cookie jar. A session given a cancel flag breaks
// its transfers off within a tenth of a second of the flag being cancelled: opening fails, and a
// file being read ends as failed.
class InternetSession
{
public:
    explicit InternetSession(const NetworkContext& context,
                             std::optional<InternetTimeouts> timeouts = std::nullopt);
    InternetSession(const NetworkContext& context, std::optional<InternetTimeouts> timeouts,
                    const CancelFlag& cancel);

    // Connects and waits for the response headers. Null when the address cannot be opened; then
    // failure, when given, says why. The transfer is held to limits; without them, to the
    // context's limits of a page.
    std::unique_ptr<InternetFile> OpenUrl(const std::string& url) const;
    std::unique_ptr<InternetFile> OpenUrl(const std::string& url, const TransferLimits& limits,
                                          TransferFailure* failure = nullptr) const;

private:
    const NetworkContext& m_context;
    std::optional<InternetTimeouts> m_timeouts;
    const CancelFlag& m_cancel;
};
