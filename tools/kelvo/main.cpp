// kelvo: the browser with the assistant.
//   kelvo [--proxy HOST:PORT] [FILE…]

#include "app/AppServices.h"
#include "app/CRavlinApp.h"
#include "app/InstanceChannel.h"
#include "app/QSettingsProfile.h"
#include "browser/WebEngineSwitches.h"
#include "browser/WebProfile.h"
#include "browser/WebViewRendering.h"
#include "platform/CommandLine.h"
#include "platform/ConnectionShelf.h"
#include "platform/CookieJar.h"
#include "platform/MarketSettings.h"
#include "platform/NetworkContext.h"
#include "platform/TransferPool.h"
#include "uisupport/ChineseQtTexts.h"
#include "uisupport/GuardedApplication.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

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
    const CommandLine line(argc, argv, "kelvo");
    if (!line.HasOnlyOptions({"proxy"})) {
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
    const MarketSettings market = line.Settings();
    // The web engine reads its network switches once, when it starts.
    WebEngineSwitches::Prepare(market.Proxy);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication application(argc, argv);
    const ChineseQtTexts qtTexts(application);
    WebViewRendering::ChooseForDesktop();

    InstanceChannel shellChannel;
    QStringList files;
    for (const std::string& file : line.Positional())
        files.append(QString::fromLocal8Bit(file.c_str()));
    if (!files.isEmpty() && shellChannel.SendToRunning(files))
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
    if (!app.InitInstance(files, &shellChannel))
        return 1;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
