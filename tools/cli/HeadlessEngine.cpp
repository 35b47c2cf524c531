#include "HeadlessEngine.h"

#include "browser/WebEngineSwitches.h"
#include "browser/WebProfile.h"
#include "platform/ByteFile.h"

#include <sstream>

#include <unistd.h>

namespace {

// The web views need a platform and, for root, a web engine without its sandbox.
void PrepareHeadlessEngine(const std::string& proxy)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    WebEngineSwitches::Prepare(proxy);
}

} // namespace

HeadlessEngine::HeadlessEngine(MarketSettings market)
    : m_market(std::move(market)), m_network{m_market.Proxy, &m_cookies}
{
    PrepareHeadlessEngine(m_market.Proxy);
    static int argc = 1;
    static char name[] = "kelvo-cli";
    static char* argv[] = {name, nullptr};
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    m_application = std::make_unique<QApplication>(argc, argv);
    m_web = std::make_unique<WebProfile>(m_cookies);
}

HeadlessEngine::~HeadlessEngine()
{
    m_transfers.Stop(TransferPool::StopWait);
}

bool HeadlessEngine::LoadCookieFile(const std::string& path)
{
    std::string bytes;
    if (!ByteFile::IsReadable(path) || !ByteFile::ReadAll(path, bytes))
        return false;
    std::istringstream lines(bytes);
    int cookies = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Comments, but for the mark of a cookie that scripts may not read.
        if (line.empty() || (line[0] == '#' && line.rfind("#HttpOnly_", 0) != 0))
            continue;
        m_cookies.AddCookie(line);
        ++cookies;
    }
    return cookies > 0;
}
