/*
 * Opens a page once and gathers it piece by piece until the end marker turns up. On failure
 * pageText keeps what had arrived, so callers must go by the return value.
 */
#include "ArchivePageFetch.h"

#include "platform/InternetSession.h"
#include "platform/Timing.h"

#include <chrono>
#include <string_view>

namespace {

constexpr std::size_t ReadBytes = 1024;
constexpr std::string_view PageEnd = "\xb9\xd8\xd3\xda\xcc\xd4\xb1\xa6"; // 关于淘宝

// The history batch's session: 5 s to connect with 7 more tries, 7 s for any answer or read.
const InternetTimeouts ArchiveTimeouts{std::chrono::milliseconds(5000), 7,
                                       std::chrono::milliseconds(7000)};

bool HasPageEnd(const std::string& pageText, std::size_t searchedBefore)
{
    // The marker may be split between two reads, so the search steps back by one byte less than
    // its length. With 1024 bytes searched before, it starts at 1017, as the marker has 8 bytes.
    const std::size_t overlap = PageEnd.size() - 1;
    const std::size_t from = searchedBefore > overlap ? searchedBefore - overlap : 0;
    return pageText.find(PageEnd, from) != std::string::npos;
}

} // namespace

int ArchivePageFetch::FetchArchivePage(const NetworkContext& net, const Timing& timing,
                                       const std::string& url, std::string& pageText,
                                       const CancelFlag& cancel)
{
    pageText.clear();
    const InternetSession session(net, ArchiveTimeouts, cancel);
    const auto page = session.OpenUrl(url);
    if (!page || page->StatusCode() >= 400)
        return 0;
    char chunk[ReadBytes];
    int emptyReads = 0;
    while (!cancel.Cancelled()) {
        const std::size_t read = page->Read(chunk, sizeof chunk);
        if (read == 0) {
            // An ended page fails at once; otherwise the 20th empty read in a row fails without
            // another pause, after 19 pauses of a second.
            if (page->Ended() || ++emptyReads >= EmptyReadLimit)
                return 0;
            timing.Pause(std::chrono::milliseconds(EmptyReadPauseMs), cancel);
            continue;
        }
        // Any data starts the count again, so a slow page that keeps coming is not given up.
        emptyReads = 0;
        const std::size_t searched = pageText.size();
        pageText.append(chunk, read);
        if (HasPageEnd(pageText, searched))
            return 1;
    }
    return 0;
}
