#include "PageFetcher.h"

#include "GbkMarkers.h"
#include "platform/InternetSession.h"
#include "platform/Timing.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

constexpr std::size_t ChunkSize = 1024;

// Looks for the awaited marker while the page grows. Only the bytes that arrived since the last
// look (plus the overlap a marker could straddle) are searched, which finds the same first
// occurrence as searching the whole page from position 0 each time.
class MarkerWatch
{
public:
    explicit MarkerWatch(const std::string& marker) : m_marker(marker)
    {
        // A list page that says nothing was found ends the wait for its pager as well.
        if (marker.find(GbkMarkers::Pager) != std::string::npos)
            m_alternative = GbkMarkers::NothingFound;
    }

    bool FoundIn(const std::string& page)
    {
        const bool found =
            Contains(page, m_marker) || (!m_alternative.empty() && Contains(page, m_alternative));
        m_searched = page.size();
        return found;
    }

private:
    bool Contains(const std::string& page, const std::string& needle) const
    {
        const std::size_t overlap = needle.empty() ? 0 : needle.size() - 1;
        const std::size_t from = m_searched > overlap ? m_searched - overlap : 0;
        return page.find(needle, from) != std::string::npos;
    }

    std::string m_marker;
    std::string m_alternative;
    std::size_t m_searched{0};
};

// Reads one attempt's body into pageText until the marker shows. Fails when the address cannot
// be opened, when the body ends without the marker (or passes the limits of a page), or after too
// many reads in a row that brought nothing.
enum class AttemptEnd
{
    Found,
    WholePageWithoutMarker,
    Failed,
};

AttemptEnd ReadUntilMarker(const InternetSession& session, const Timing& timing,
                           const CancelFlag& cancel, std::string& pageText, const std::string& url,
                           const std::string& marker)
{
    const auto file = session.OpenUrl(url);
    if (!file)
        return AttemptEnd::Failed;
    MarkerWatch watch(marker);
    char chunk[ChunkSize];
    int emptyReads = 0;
    for (;;) {
        const std::size_t count = file->Read(chunk, sizeof chunk);
        if (count == 0) {
            if (file->Ended())
                return !file->Failed() && file->StatusCode() == 200
                           ? AttemptEnd::WholePageWithoutMarker
                           : AttemptEnd::Failed;
            if (++emptyReads >= PageFetcher::EmptyReadLimit)
                return AttemptEnd::Failed;
            timing.Pause(std::chrono::milliseconds(PageFetcher::EmptyReadPauseMs), cancel);
            continue;
        }
        emptyReads = 0;
        pageText.append(chunk, count);
        if (watch.FoundIn(pageText))
            return AttemptEnd::Found;
    }
}

// Copies the body into out. Succeeds only for a complete body: a broken transfer or a stall is
// not the file that was asked for.
bool CopyBodyToFile(InternetFile& file, std::ofstream& out)
{
    char chunk[ChunkSize];
    int emptyReads = 0;
    while (!file.Ended()) {
        const std::size_t count = file.Read(chunk, sizeof chunk);
        if (count == 0) {
            if (!file.Ended() && ++emptyReads >= PageFetcher::EmptyReadLimit)
                return false;
            continue;
        }
        emptyReads = 0;
        if (!out.write(chunk, static_cast<std::streamsize>(count)))
            return false;
    }
    return !file.Failed();
}

// One attempt: the body of a successful answer (an error page is not the file that was asked
// for) goes to a temporary file beside path, renamed to path once complete. A body beyond the
// limits of a picture is broken off like a failed transfer, and its part removed.
bool DownloadOnce(const InternetSession& session, const TransferLimits& limits,
                  const std::string& url, const std::string& path)
{
    const auto file = session.OpenUrl(url, limits);
    if (!file || file->StatusCode() >= 400)
        return false;
    const std::string partial = path + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const bool complete = CopyBodyToFile(*file, out);
    out.close();
    if (complete && out && std::rename(partial.c_str(), path.c_str()) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}

} // namespace

int PageFetcher::FetchPageUntil(const NetworkContext& net, const Timing& timing,
                                std::string& pageText, const std::string& url,
                                const std::string& marker, const CancelFlag& cancel,
                                FetchReport* report)
{
    const InternetSession session(net, std::nullopt, cancel);
    int wholePages = 0;
    for (int attempt = 0; attempt < Attempts && !cancel.Cancelled(); ++attempt) {
        pageText.clear();
        const AttemptEnd end = ReadUntilMarker(session, timing, cancel, pageText, url, marker);
        if (end == AttemptEnd::Found)
            return 1;
        wholePages = end == AttemptEnd::WholePageWithoutMarker ? wholePages + 1 : 0;
        if (report)
            report->PageWithoutMarker = wholePages > 0;
        timing.Pause(std::chrono::milliseconds(RetryPauseMs), cancel);
        if (wholePages >= WholePagesWithoutMarker)
            return 0;
    }
    return 0;
}

int PageFetcher::DownloadToFile(const NetworkContext& net, const Timing& timing,
                                const std::string& url, const std::string& path,
                                const CancelFlag& cancel)
{
    const InternetSession session(net, std::nullopt, cancel);
    for (int attempt = 0; attempt < Attempts && !cancel.Cancelled(); ++attempt) {
        if (DownloadOnce(session, net.Pictures, url, path))
            return 1;
        timing.Pause(std::chrono::milliseconds(RetryPauseMs), cancel);
    }
    return 0;
}
