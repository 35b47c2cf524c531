#include "CookieFile.h"

#include "platform/ByteFile.h"
#include "platform/CookieJar.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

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

} // namespace

bool CookieFile::Load(const std::string& path, CookieJar& jar)
{
    std::string bytes;
    if (!ByteFile::ReadAll(path, bytes))
        return false;
    std::istringstream lines(bytes);
    int cookies = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsCookieLine(line)) {
            jar.AddCookie(line);
            ++cookies;
        }
    }
    return cookies > 0;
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
