#include "InternetSession.h"

#include "CancelFlag.h"
#include "ConnectionShelf.h"
#include "CookieJar.h"
#include "CurlGlobal.h"
#include "LoopbackGuard.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Without time-outs from the caller, a server that accepts the connection but never answers is
// given this long for its response headers before the address counts as not opened.
constexpr std::chrono::milliseconds DefaultConnectTimeout{30000};
constexpr std::chrono::milliseconds DefaultHeaderTimeout{30000};

// Body bytes held ahead of the reader before the transfer is paused, so a reader that stops
// early never makes the session swallow a huge body.
constexpr std::size_t ReadAheadLimit = 64 * 1024;

// The rest of a body that is read after the reader has what it wanted, so that the connection
// stays open for the next transfer: only a small rest that is there at once is worth the wait.
constexpr std::size_t SkippedRestLimit = 256 * 1024;
constexpr std::chrono::milliseconds SkippedRestWait{200};

std::string HostOf(const std::string& url)
{
    std::string host;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

// The proxy setting is "host:port"; the guard looks at the host alone.
std::string ProxyHost(const std::string& proxy)
{
    return HostOf("http://" + proxy);
}

curl_socket_t OpenGuardedSocket(void*, curlsocktype, struct curl_sockaddr* address)
{
    char text[64] = "?";
    if (address->family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    } else if (address->family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    }
    if (!LoopbackGuard::AllowsConnection(text))
        return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

// One transfer driven by a multi handle, so the body can be taken in small reads while it
// arrives and the transfer abandoned at any point.
class CurlFile : public InternetFile
{
public:
    CurlFile(ConnectionShelf* shelf, std::chrono::milliseconds readWindow, bool emptyWindowFails,
             const CancelFlag& cancel, const TransferLimits& limits)
        : m_shelf(shelf), m_easy(curl_easy_init()),
          m_multi(shelf ? shelf->Take() : curl_multi_init()), m_readWindow(readWindow),
          m_emptyWindowFails(emptyWindowFails), m_cancel(cancel),
          m_maxBodyBytes(limits.MaxBodyBytes), m_deadline(Clock::now() + limits.Deadline)
    {
    }

    ~CurlFile() override
    {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_easy);
        // A transfer broken off before its end has closed its connection; the engine keeps the
        // ones that are still good.
        if (m_shelf)
            m_shelf->Put(m_multi);
        else
            curl_multi_cleanup(m_multi);
    }

    CurlFile(const CurlFile&) = delete;
    CurlFile& operator=(const CurlFile&) = delete;

    void Configure(const std::string& url, const NetworkContext& context,
                   std::chrono::milliseconds connectTimeout)
    {
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(m_easy, CURLOPT_USERAGENT, context.UserAgent.c_str());
        curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(connectTimeout.count()));
        curl_easy_setopt(m_easy, CURLOPT_PROXY,
                         context.Proxy.empty() ? "" : ("http://" + context.Proxy).c_str());
        curl_easy_setopt(m_easy, CURLOPT_NOPROXY, "");
        m_throughProxy = !context.Proxy.empty();
        // Always reload from the server and let no cache on the way answer instead.
        m_headers = curl_slist_append(m_headers, "Cache-Control: no-cache");
        m_headers = curl_slist_append(m_headers, "Pragma: no-cache");
        m_headers = curl_slist_append(
            m_headers, (std::string("Accept-Language: ") + NetworkContext::AcceptLanguage).c_str());
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
        if (context.Cookies) {
            curl_easy_setopt(m_easy, CURLOPT_SHARE, context.Cookies->ShareHandle());
            curl_easy_setopt(m_easy, CURLOPT_COOKIEFILE, "");
        }
        if (LoopbackGuard::Active())
            curl_easy_setopt(m_easy, CURLOPT_OPENSOCKETFUNCTION, &OpenGuardedSocket);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlFile::OnBody);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlFile::OnHeader);
        curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    }

    // Starts the transfer and waits for the response headers. False when the address could not
    // be opened (no connection, no answer in time).
    bool Open(std::chrono::milliseconds headerTimeout)
    {
        curl_multi_add_handle(m_multi, m_easy);
        const auto deadline = Clock::now() + headerTimeout;
        while (!m_headersDone && !m_ended && Clock::now() < deadline)
            Pump(deadline);
        return m_headersDone;
    }

    // The connection itself could not be made (as opposed to a server that did not answer).
    bool CouldNotConnect() const
    {
        return m_result == CURLE_COULDNT_CONNECT || m_result == CURLE_COULDNT_RESOLVE_PROXY ||
               m_result == CURLE_COULDNT_RESOLVE_HOST ||
               (m_result == CURLE_OPERATION_TIMEDOUT && !m_headersDone);
    }

    // Why the transfer did not open, or broke off; through a proxy, a connection that could not
    // be made is one to the proxy.
    TransferFailure Failure(bool throughProxy) const
    {
        if (m_abandonedFor != TransferFailure::None)
            return m_abandonedFor;
        switch (m_result) {
        case CURLE_OK:
            return m_headersDone ? TransferFailure::None : TransferFailure::NoAnswer;
        case CURLE_COULDNT_CONNECT:
            return throughProxy ? TransferFailure::ProxyUnreachable
                                : TransferFailure::ConnectionRefused;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return TransferFailure::ProxyUnreachable;
        case CURLE_COULDNT_RESOLVE_HOST:
            return TransferFailure::HostNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return m_headersDone ? TransferFailure::Stalled : TransferFailure::ConnectTimedOut;
        case CURLE_WRITE_ERROR:
            return m_tooLarge ? TransferFailure::TooLarge : TransferFailure::ConnectionBroken;
        case CURLE_BAD_CONTENT_ENCODING:
            return TransferFailure::BadEncoding;
        default:
            return m_headersDone ? TransferFailure::ConnectionBroken
                                 : TransferFailure::ClosedWithoutAnswer;
        }
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (Available() == 0 && !m_ended) {
            Resume();
            const auto deadline = Clock::now() + m_readWindow;
            while (Available() == 0 && !m_ended && Clock::now() < deadline)
                Pump(deadline);
            if (Available() == 0 && !m_ended && m_emptyWindowFails)
                Abandon(TransferFailure::Stalled);
        }
        const std::size_t count = std::min(size, Available());
        std::memcpy(buffer, m_pending.data() + m_readPos, count);
        m_readPos += count;
        if (m_readPos == m_pending.size()) {
            m_pending.clear();
            m_readPos = 0;
        }
        return count;
    }

    bool Ended() const override { return m_ended && Available() == 0; }
    bool Failed() const override { return m_failed; }
    TransferFailure Failure() const override
    {
        return m_failed ? Failure(m_throughProxy) : TransferFailure::None;
    }
    long StatusCode() const override { return m_status; }

    void SkipRest() override
    {
        if (!m_shelf)
            return;
        m_pending.clear();
        m_readPos = 0;
        Resume();
        const auto deadline = Clock::now() + SkippedRestWait;
        while (!m_ended && m_skipped <= SkippedRestLimit && Clock::now() < deadline) {
            m_skipped += m_pending.size();
            m_pending.clear();
            Pump(deadline);
        }
    }

private:
    std::size_t Available() const { return m_pending.size() - m_readPos; }

    void Resume()
    {
        if (m_paused) {
            m_paused = false;
            curl_easy_pause(m_easy, CURLPAUSE_CONT);
        }
    }

    void Abandon(TransferFailure reason)
    {
        m_ended = true;
        m_failed = true;
        m_abandonedFor = reason;
    }

    // Lets the transfer make progress until something happened or the deadline passed.
    void Pump(Clock::time_point deadline)
    {
        if (m_cancel.Cancelled()) {
            Abandon(TransferFailure::Cancelled);
            return;
        }
        if (Clock::now() >= m_deadline) {
            Abandon(TransferFailure::TooSlow);
            return;
        }
        int running = 0;
        curl_multi_perform(m_multi, &running);
        CollectResult();
        if (m_ended || m_paused || Available() > 0 || (!m_headersDone && running == 0))
            return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() > 0)
            curl_multi_poll(m_multi, nullptr, 0,
                            static_cast<int>(std::min<long>(left.count(), 100)), nullptr);
    }

    void CollectResult()
    {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            m_ended = true;
            m_result = message->data.result;
            m_failed = m_result != CURLE_OK;
            if (!m_headersDone && !m_failed)
                m_headersDone = true;
        }
    }

    static size_t OnBody(char* data, size_t, size_t size, void* self)
    {
        auto* file = static_cast<CurlFile*>(self);
        if (file->Available() >= ReadAheadLimit) {
            file->m_paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        file->m_headersDone = true;
        // Counted as decoded: a small compressed body must not swell without end. Taking less
        // than was offered breaks the transfer off.
        if (size > file->m_maxBodyBytes - file->m_bodyBytes) {
            file->m_tooLarge = true;
            return 0;
        }
        file->m_bodyBytes += size;
        file->m_pending.append(data, size);
        return size;
    }

    // A blank line ends a header block; the block of the final answer (not an interim
    // "100 Continue" nor a redirect that is being followed) opens the body.
    static size_t OnHeader(char* data, size_t, size_t size, void* self)
    {
        auto* file = static_cast<CurlFile*>(self);
        const bool blankLine = (size == 2 && data[0] == '\r') || (size == 1 && data[0] == '\n');
        if (blankLine) {
            long status = 0;
            curl_easy_getinfo(file->m_easy, CURLINFO_RESPONSE_CODE, &status);
            char* location = nullptr;
            curl_easy_getinfo(file->m_easy, CURLINFO_REDIRECT_URL, &location);
            const bool interim = status < 200 || (status >= 300 && status < 400 && location);
            if (!interim) {
                file->m_status = status;
                file->m_headersDone = true;
            }
        }
        return size;
    }

    ConnectionShelf* m_shelf;
    CURL* m_easy;
    CURLM* m_multi;
    curl_slist* m_headers{nullptr};
    std::chrono::milliseconds m_readWindow;
    bool m_emptyWindowFails;
    const CancelFlag& m_cancel;
    std::size_t m_maxBodyBytes;
    std::size_t m_bodyBytes{0};
    Clock::time_point m_deadline;
    std::string m_pending;
    std::size_t m_readPos{0};
    bool m_headersDone{false};
    bool m_paused{false};
    bool m_ended{false};
    bool m_failed{false};
    long m_status{0};
    CURLcode m_result{CURLE_OK};
    bool m_throughProxy{false};
    bool m_tooLarge{false};
    TransferFailure m_abandonedFor{TransferFailure::None};
    std::size_t m_skipped{0};
};

} // namespace

std::string NetworkContext::DefaultUserAgent()
{
    return "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
           "Chrome/108.0.0.0 Safari/537.36";
}

InternetSession::InternetSession(const NetworkContext& context,
                                 std::optional<InternetTimeouts> timeouts)
    : InternetSession(context, timeouts, CancelFlag::Never())
{
}

InternetSession::InternetSession(const NetworkContext& context,
                                 std::optional<InternetTimeouts> timeouts, const CancelFlag& cancel)
    : m_context(context), m_timeouts(timeouts), m_cancel(cancel)
{
    CurlGlobal::Ensure();
}

std::unique_ptr<InternetFile> InternetSession::OpenUrl(const std::string& url) const
{
    return OpenUrl(url, m_context.Pages);
}

std::unique_ptr<InternetFile> InternetSession::OpenUrl(const std::string& url,
                                                       const TransferLimits& limits,
                                                       TransferFailure* failure) const
{
    TransferFailure ignored;
    TransferFailure& why = failure ? *failure : ignored;
    why = TransferFailure::None;
    const bool throughProxy = !m_context.Proxy.empty();
    const std::string target = throughProxy ? ProxyHost(m_context.Proxy) : HostOf(url);
    if (target.empty() || !LoopbackGuard::AllowsConnection(target)) {
        why = throughProxy ? TransferFailure::ProxyUnreachable : TransferFailure::HostNotFound;
        return nullptr;
    }

    const auto connectTimeout = m_timeouts ? m_timeouts->Connect : DefaultConnectTimeout;
    const auto headerTimeout = m_timeouts ? m_timeouts->Receive : DefaultHeaderTimeout;
    const auto readWindow = m_timeouts ? m_timeouts->Receive : m_context.ReadWindow;
    const int tries = m_timeouts ? 1 + m_timeouts->ConnectRetries : 1;

    why = TransferFailure::Cancelled;
    for (int attempt = 0; attempt < tries && !m_cancel.Cancelled(); ++attempt) {
        // With time-outs asked for, a read that waits out the receive time-out breaks the
        // transfer off; otherwise it only comes back empty and the caller decides.
        auto file = std::make_unique<CurlFile>(m_context.Connections, readWindow,
                                               m_timeouts.has_value(), m_cancel, limits);
        file->Configure(url, m_context, connectTimeout);
        if (file->Open(headerTimeout))
            return file;
        why = m_cancel.Cancelled() ? TransferFailure::Cancelled : file->Failure(throughProxy);
        if (!file->CouldNotConnect())
            break;
    }
    return nullptr;
}
