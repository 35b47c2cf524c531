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

// Every page the system opens, a seller's window or a dialog's hidden view, runs in a renderer
// process of its own (the engine's default model, each site of a page apart), so a page that
// hangs or crashes takes only its own window with it, and closing that window ends the page's
// work. Only the windows a page's script opens with a hold on their opener share its process, as
// they must to reach each other's pages. Once the number of processes passes a limit, the engine
// puts further pages of a site into a process of that site; its own limit follows the memory of
// the machine (about two dozen on 4 GB), so the limit is set far beyond the windows a seller
// keeps open. A further window costs 17 to 20 MB, against about 10 MB when the windows of a site
// shared one process and one endless script stopped them all.
const char* const ProcessModel = "--renderer-process-limit=500";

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
