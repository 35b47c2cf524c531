#pragma once

#include <mutex>
#include <string>
#include <vector>

typedef void CURLSH;

// The one cookie store of the process. Every connection of the internet session reads and writes
// it, and the browser windows copy their cookies into it, so a seller who logs in in a window is
// logged in for every fetch and download as well.
class CookieJar
{
public:
    CookieJar();
    ~CookieJar();
    CookieJar(const CookieJar&) = delete;
    CookieJar& operator=(const CookieJar&) = delete;

    // Adds or replaces a cookie given as a Netscape cookie-file line
    // ("domain<TAB>subdomains<TAB>path<TAB>secure<TAB>expiry<TAB>name<TAB>value") or as a
    // "Set-Cookie:" header line.
    void AddCookie(const std::string& line);

    // Every cookie held, as Netscape cookie-file lines.
    std::vector<std::string> Cookies() const;

    // The share handle that connections attach to.
    CURLSH* ShareHandle() const { return m_share; }

private:
    // Connections on several threads reach the share; each kind of shared data has its lock.
    std::mutex& LockFor(int data);
    static void Lock(void* handle, int data, int access, void* jar);
    static void Unlock(void* handle, int data, void* jar);

    CURLSH* m_share;
    std::mutex m_cookieLock;
    std::mutex m_dnsLock;
    std::mutex m_otherLock;
};
