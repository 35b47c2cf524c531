#include "CookieFile.h"

#include "platform/ByteFile.h"
#include "platform/CookieJar.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr std::size_t CookieFieldTabs = 6;

// The jar takes a few words in place of a cookie line (to drop or flush every cookie); only a
// line with the fields of a cookie reaches it.
bool IsCookieLine(const std::string& line)
{
    const bool comment = line.rfind("#", 0) == 0 && line.rfind("#HttpOnly_", 0) != 0;
    return !comment &&
           static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) >= CookieFieldTabs;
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
