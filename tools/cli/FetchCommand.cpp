/*
 * Fetches one address and either prints the page bytes or stores them in a file. The command sets
 * up a cookie jar and a network context for this run alone, and the presence of --out chooses
 * between the two paths. Both turn the fetcher's result into exit status 0 or 1.
 */
#include "FetchCommand.h"

#include "platform/CommandLine.h"

#include "batch/ShopListRules.h"
#include "platform/CodePage.h"
#include "platform/CookieJar.h"
#include "platform/NetworkContext.h"
#include "platform/PageFetcher.h"
#include "platform/Timing.h"

#include <cstdio>

namespace {

// Without --until a page counts as read once its closing tag has arrived.
const char* const DefaultMarker = "</html>";

int FetchPage(const NetworkContext& net, const std::string& url, const std::string& marker)
{
    std::string pageText;
    const int found = PageFetcher::FetchPageUntil(net, Timing::Real(), pageText, url,
                                                  ShopListRules::ListPageMarker(marker));
    // What arrived is written even when the marker is missing; the length is passed explicitly, so
    // a zero byte does not cut the page short.
    std::fwrite(pageText.data(), 1, pageText.size(), stdout);
    std::fflush(stdout);
    if (!found)
        std::fprintf(stderr, "kelvo-cli: the marker did not arrive\n");
    return found ? 0 : 1;
}

int DownloadFile(const NetworkContext& net, const std::string& url, const std::string& path)
{
    const TransferFailure failure = PageFetcher::DownloadToFile(net, Timing::Real(), url, path);
    if (failure == TransferFailure::None)
        return 0;
    std::fprintf(stderr, "kelvo-cli: %s could not be stored\n", path.c_str());
    return 1;
}

} // namespace

int RunFetchCommand(const CommandLine& line)
{
    if (line.Positional().size() != 2) {
        std::fprintf(stderr, "usage: kelvo-cli fetch URL [--until MARKER] [--out FILE]\n");
        return 2;
    }
    const std::string& url = line.Positional()[1];
    CookieJar cookies;
    NetworkContext net;
    net.Proxy = line.Settings().Proxy;
    // The context keeps a pointer to the jar, so the jar is declared first and outlives it.
    net.Cookies = &cookies;

    // With --out the whole transfer counts, and --until is not looked at.
    if (const auto path = line.Option("out"))
        return DownloadFile(net, url, *path);
    return FetchPage(net, url, CodePage::Utf8ToGbk(line.Option("until").value_or(DefaultMarker)));
}
