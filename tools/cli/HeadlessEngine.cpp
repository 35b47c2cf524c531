/*
 * Builds what a headless command needs in the order Qt demands: environment first, then
 * application attributes, the application and the web profile. The cookie jar is shared by the
 * network context and the web profile, so a login placed in it serves both. UseLogin either keeps
 * the first profile or replaces it with one for this run.
 */
#include "HeadlessEngine.h"

#include "browser/WebEngineSwitches.h"
#include "browser/WebProfile.h"
#include "platform/ApplicationFiles.h"
#include "platform/CookieFile.h"
#include "uisupport/GuardedApplication.h"

#include <cstdio>

#include <unistd.h>

namespace {

// The web views need a platform and, for root, a web engine without its sandbox.
void PrepareHeadlessEngine(const std::string& proxy)
{
    // Values already set in the environment win over these defaults.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WebEngineSwitches::Prepare(proxy);
}

} // namespace

HeadlessEngine::HeadlessEngine(MarketSettings market)
    : m_market(std::move(market)), m_network{m_market.Proxy, &m_cookies, &m_connections}
{
    PrepareHeadlessEngine(m_market.Proxy);
    // QApplication keeps references to argc and argv for its whole life, hence the static storage.
    static int argc = 1;
    static char name[] = "kelvo-cli";
    static char* argv[] = {name, nullptr};
    // Qt takes this attribute into account only when it is set before the application object
    // exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    m_application = std::make_unique<GuardedApplication>(argc, argv);
    m_web = std::make_unique<WebProfile>(m_cookies);
}

HeadlessEngine::~HeadlessEngine()
{
    // Runs before any member is destroyed, so the network, connections and cookies are still there
    // while the pool stops.
    m_transfers.Stop(TransferPool::StopWait);
}

bool HeadlessEngine::UseLogin(const std::optional<std::string>& cookieFile)
{
    if (!cookieFile) {
        m_web->Engine();
        return true;
    }
    // The run's own web profile and jar: nothing of the file outlives the run.
    m_web = std::make_unique<WebProfile>(m_cookies, WebProfile::ThisRunOnly{});
    // The count is reported even when loading fails, which tells a file of other sites' cookies
    // from an unreadable one.
    int leftOut = 0;
    const bool loaded = CookieFile::LoadOfDomains(
        *cookieFile, {m_market.MarketDomain, m_market.MallDomain}, m_cookies, leftOut);
    if (leftOut > 0)
        std::fprintf(stderr, "kelvo-cli: %d %s of %s for other sites left out\n", leftOut,
                     leftOut == 1 ? "cookie" : "cookies", cookieFile->c_str());
    return loaded;
}

std::string HeadlessEngine::PackageTemplate()
{
    return ApplicationFiles::PathOf("moban.csv");
}
