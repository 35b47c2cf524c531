#include "WebEngineSwitches.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>

#include <sstream>

namespace {

const char* const FlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

const char* const QuietFlags = "--disable-background-networking --disable-component-update "
                               "--disable-domain-reliability --disable-sync --no-pings "
                               "--dns-prefetch-disable";

// The engine's own log lines (graphics hand-shakes and the like, tagged with its source files) say
// nothing a seller could act on: only fatal ones are written. It comes before the given flags,
// where the last of a switch wins, so a "--log-level" given for debugging still counts.
const char* const QuietLog = "--log-level=3";

// At every start the engine reports its graphics set-up and every switch it was given, as
// information of its own logging category. That report serves whoever debugs the engine, not a
// seller reading the terminal; its warnings stay, and QT_LOGGING_RULES, which takes precedence,
// brings the report back when it is wanted.
const char* const QuietReports = "qt.webenginecontext.info=false";

// Sellers keep many windows of the marketplace open side by side. With a renderer process for
// each window (as many as the engine allows itself), a further window cost up to about 20 MB;
// the windows of one site share one renderer instead, and a further window costs about 10 MB. The
// price: a renderer that fails or hangs takes every window of its site with it (all of the
// marketplace's, or all of the mall's), and a busy page of a site, a hidden view's included, slows
// the other pages of that site.
const char* const ProcessModel = "--process-per-site";

// The engine's own pages (a page that cannot be had, no connection) speak Chinese, as the rest of
// the system does, whatever the desktop's language.
const char* const LanguageFlag = "--lang=zh-CN";

std::string ProxyFlags(const std::string& proxy)
{
    if (proxy.empty())
        return "--no-proxy-server";
    // "<-loopback>" takes back the engine's habit of connecting to loopback addresses directly.
    return "--proxy-server=http://" + proxy + " --proxy-bypass-list=<-loopback>";
}

} // namespace

namespace WebEngineSwitches {

std::string ChromiumFlags(const std::string& givenFlags, const std::string& proxy)
{
    std::string flags = std::string(QuietLog) + ' ';
    if (!givenFlags.empty())
        flags += givenFlags + ' ';
    return flags + ProxyFlags(proxy) + ' ' + QuietFlags + ' ' + ProcessModel + ' ' + LanguageFlag;
}

bool LeavesAsRoot(bool root, bool sandboxVariableSet, const std::string& givenFlags)
{
    if (!root || sandboxVariableSet)
        return false;
    std::istringstream flags(givenFlags);
    std::string flag;
    while (flags >> flag) {
        if (flag == "--no-sandbox")
            return false;
    }
    return true;
}

void Prepare(const std::string& proxy)
{
    const QByteArray given = qgetenv(FlagsVariable);
    qputenv(FlagsVariable, QByteArray::fromStdString(ChromiumFlags(given.toStdString(), proxy)));
    QLoggingCategory::setFilterRules(QString::fromLatin1(QuietReports));
}

} // namespace WebEngineSwitches
