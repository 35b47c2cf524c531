#include "WebEngineSwitches.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

const char* const FlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

const char* const QuietFlags = "--disable-background-networking --disable-component-update "
                               "--disable-domain-reliability --disable-sync --no-pings "
                               "--dns-prefetch-disable";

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
    std::string flags = givenFlags;
    if (!flags.empty())
        flags += ' ';
    return flags + ProxyFlags(proxy) + ' ' + QuietFlags;
}

void Prepare(const std::string& proxy)
{
    const QByteArray given = qgetenv(FlagsVariable);
    qputenv(FlagsVariable, QByteArray::fromStdString(ChromiumFlags(given.toStdString(), proxy)));
}

} // namespace WebEngineSwitches
