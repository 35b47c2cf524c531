#include "CookieFile.h"

#include "platform/ByteFile.h"
#include "platform/CookieJar.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string_view>

namespace {

constexpr std::size_t CookieFieldTabs = 6;
constexpr std::size_t ExpiryField = 4;

// The jar takes a few words in place of a cookie line (to drop or flush every cookie); only a
// line with the fields of a cookie reaches it.
bool IsCookieLine(const std::string& line)
{
    const bool comment = line.rfind("#", 0) == 0 && line.rfind("#HttpOnly_", 0) != 0;
    return !comment &&
           static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) >= CookieFieldTabs;
}

// A cookie that ends with the session carries expiry 0; one that was removed, an expiry passed.
bool Lasts(const std::string& line, std::time_t now)
{
    std::size_t start = 0;
    for (std::size_t field = 0; field < ExpiryField; ++field) {
        start = line.find('\t', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    return std::strtoll(line.c_str() + start, nullptr, 10) > now;
}

// The host or domain a cookie line is for, without "#HttpOnly_", a leading "." or upper case.
std::string DomainOf(const std::string& line)
{
    constexpr std::string_view HttpOnly = "#HttpOnly_";
    std::size_t begin = line.rfind(HttpOnly, 0) == 0 ? HttpOnly.size() : 0;
    if (begin < line.size() && line[begin] == '.')
        ++begin;
    std::string domain = line.substr(begin, line.find('\t', begin) - begin);
    std::transform(domain.begin(), domain.end(), domain.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return domain;
}

// The host is the domain or one of its subdomains.
bool IsOfDomain(const std::string& host, const std::string& domain)
{
    if (domain.empty() || host.size() < domain.size())
        return false;
    const std::size_t start = host.size() - domain.size();
    return host.compare(start, domain.size(), domain) == 0 &&
           (start == 0 || host[start - 1] == '.');
}

// Adds the cookies of the file that accept takes to the jar and counts them; refused counts the
// others. -1 when the file cannot be read.
template <typename Accept>
int AddCookies(const std::string& path, CookieJar& jar, Accept accept, int& refused)
{
    std::string bytes;
    if (!ByteFile::ReadAll(path, bytes))
        return -1;
    std::istringstream lines(bytes);
    int taken = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!IsCookieLine(line))
            continue;
        if (!accept(line)) {
            ++refused;
            continue;
        }
        jar.AddCookie(line);
        ++taken;
    }
    return taken;
}

} // namespace

bool CookieFile::Load(const std::string& path, CookieJar& jar)
{
    int refused = 0;
    return AddCookies(
               path, jar, [](const std::string&) { return true; }, refused) > 0;
}

bool CookieFile::LoadOfDomains(const std::string& path, const std::vector<std::string>& domains,
                               CookieJar& jar, int& leftOut)
{
    leftOut = 0;
    const auto ofDomains = [&domains](const std::string& line) {
        const std::string host = DomainOf(line);
        return std::any_of(domains.begin(), domains.end(),
                           [&host](const std::string& domain) { return IsOfDomain(host, domain); });
    };
    return AddCookies(path, jar, ofDomains, leftOut) > 0;
}

bool CookieFile::SaveLasting(const std::string& path, const CookieJar& jar)
{
    const std::time_t now = std::time(nullptr);
    std::string bytes = "# Netscape HTTP Cookie File\n";
    for (const std::string& line : jar.Cookies()) {
        if (IsCookieLine(line) && Lasts(line, now))
            bytes += line + '\n';
    }
    return ByteFile::WriteSecret(path, bytes) != 0;
}

bool CookieFile::LoadLasting(const std::string& path, CookieJar& jar)
{
    ByteFile::RemoveLeftovers(path);
    return Load(path, jar);
}
