/*
 * Wraps a curl share handle that holds cookies and resolved names for the connections attached to
 * it. curl calls Lock and Unlock around its access to shared data, and LockFor picks the mutex by
 * kind. AddCookie and Cookies each attach a short-lived handle of their own.
 */
#include "CookieJar.h"

#include "CurlGlobal.h"

#include <curl/curl.h>

CookieJar::CookieJar()
{
    CurlGlobal::Ensure();
    m_share = curl_share_init();
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &CookieJar::Lock);
    curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &CookieJar::Unlock);
    // curl hands this address back to both callbacks, so the jar must stay in place while the
    // share lives.
    curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
}

CookieJar::~CookieJar()
{
    // curl refuses to free a share that still has handles attached, so the connections must be
    // gone first.
    curl_share_cleanup(m_share);
}

std::mutex& CookieJar::LockFor(int data)
{
    if (data == CURL_LOCK_DATA_COOKIE)
        return m_cookieLock;
    if (data == CURL_LOCK_DATA_DNS)
        return m_dnsLock;
    return m_otherLock;
}

void CookieJar::Lock(void*, int data, int, void* jar)
{
    static_cast<CookieJar*>(jar)->LockFor(data).lock();
}

void CookieJar::Unlock(void*, int data, void* jar)
{
    static_cast<CookieJar*>(jar)->LockFor(data).unlock();
}

// Cookies enter and leave the share only through a connection handle attached to it.
namespace {

class AttachedHandle
{
public:
    explicit AttachedHandle(CURLSH* share) : m_easy(curl_easy_init())
    {
        curl_easy_setopt(m_easy, CURLOPT_SHARE, share);
        // The empty name reads no file but turns on the cookie engine.
        curl_easy_setopt(m_easy, CURLOPT_COOKIEFILE, "");
    }
    ~AttachedHandle() { curl_easy_cleanup(m_easy); }
    CURL* get() const { return m_easy; }

private:
    CURL* m_easy;
};

} // namespace

void CookieJar::AddCookie(const std::string& line)
{
    AttachedHandle handle(m_share);
    curl_easy_setopt(handle.get(), CURLOPT_COOKIELIST, line.c_str());
}

std::vector<std::string> CookieJar::Cookies() const
{
    AttachedHandle handle(m_share);
    struct curl_slist* list = nullptr;
    std::vector<std::string> cookies;
    if (curl_easy_getinfo(handle.get(), CURLINFO_COOKIELIST, &list) == CURLE_OK) {
        for (auto* item = list; item; item = item->next)
            cookies.emplace_back(item->data);
    }
    // The list belongs to the caller; its strings were copied above, and a null list is fine here.
    curl_slist_free_all(list);
    return cookies;
}
