// kelvo: the browser with the assistant.
//   kelvo [--proxy HOST:PORT] [FILE…]

#include "app/AppServices.h"
#include "app/CRavlinApp.h"
#include "app/InstanceChannel.h"
#include "app/QSettingsProfile.h"
#include "browser/WebEngineSwitches.h"
#include "browser/WebProfile.h"
#include "browser/WebViewRendering.h"
#include "platform/ConnectionShelf.h"
#include "platform/CookieJar.h"
#include "platform/InternetSession.h"
#include "platform/MarketSettings.h"
#include "platform/TransferPool.h"
#include "uisupport/ChineseQtTexts.h"
#include "uisupport/GuardedApplication.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

struct CommandLine
{
    std::string Proxy;
    bool HaveProxy{false};
    QStringList Files;
    bool Valid{true};
};

CommandLine ReadCommandLine(int argc, char** argv)
{
    CommandLine line;
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--proxy") == 0 && at + 1 < argc) {
            line.Proxy = argv[++at];
            line.HaveProxy = true;
        } else if (std::strncmp(argv[at], "--", 2) == 0) {
            line.Valid = false;
        } else {
            line.Files.append(QString::fromLocal8Bit(argv[at]));
        }
    }
    return line;
}

MarketSettings LoadMarketSettings(const CommandLine& line)
{
    MarketSettings market = MarketSettings::Load();
    for (const std::string& warning : market.Warnings)
        std::fprintf(stderr, "market.ini: %s\n", warning.c_str());
    if (line.HaveProxy)
        market.Proxy = line.Proxy;
    return market;
}

// help.html beside the executable, or in the installed data folder.
QString ApplicationFolder()
{
    const QString beside = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(beside + QStringLiteral("/../share/kelvo"));
    if (!QFileInfo::exists(beside + QStringLiteral("/help.html")) &&
        QFileInfo::exists(installed + QStringLiteral("/help.html")))
        return installed;
    return beside;
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (!line.Valid) {
        std::fprintf(stderr, "usage: kelvo [--proxy HOST:PORT] [FILE...]\n");
        return 2;
    }
    if (WebEngineSwitches::LeavesAsRoot(::geteuid() == 0,
                                        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"),
                                        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString())) {
        std::fprintf(stderr, "kelvo: the web engine runs no sandbox for root; start kelvo as "
                             "another user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run it as "
                             "root without the sandbox\n");
        return 1;
    }
    const MarketSettings market = LoadMarketSettings(line);
    // The web engine reads its network switches once, when it starts.
    WebEngineSwitches::Prepare(market.Proxy);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication application(argc, argv);
    const ChineseQtTexts qtTexts(application);
    WebViewRendering::ChooseForDesktop();

    InstanceChannel shellChannel;
    if (!line.Files.isEmpty() && shellChannel.SendToRunning(line.Files))
        return 0;
    shellChannel.Listen();

    CookieJar cookies;
    // Goes before the cookie jar its connections use.
    ConnectionShelf connections;
    NetworkContext network{market.Proxy, &cookies, &connections};
    // Ends first of the network objects: the transfers still running are cancelled and waited
    // for before what they use goes.
    TransferPool transfers;
    WebProfile web(cookies);
    QSettingsProfile profile;
    AppServices services{profile, market, network, transfers, web, ApplicationFolder()};
    CRavlinApp app(services);
    if (!app.InitInstance(line.Files, &shellChannel))
        return 1;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
