#include "PageFetcher.h"

#include "InternetSession.h"
#include "Timing.h"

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
    explicit MarkerWatch(const PageFetcher::PageMarker& marker)
        : m_marker(marker.Text), m_alternative(marker.Alternative)
    {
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

// What the body of a finished transfer says about it: whole and successful, or why not.
TransferFailure EndOf(const InternetFile& file)
{
    if (file.Failed())
        return file.Failure();
    return file.StatusCode() == 200 ? TransferFailure::None : TransferFailure::ErrorStatus;
}

// Reads one attempt's body into pageText until the marker shows. Fails when the address cannot
// be opened, when the body ends without the marker (or passes the limits of a page), or after too
// many reads in a row that brought nothing. None: the marker was found.
TransferFailure ReadUntilMarker(const InternetSession& session, const NetworkContext& net,
                                const Timing& timing, const CancelFlag& cancel,
                                std::string& pageText, const std::string& url,
                                const PageFetcher::PageMarker& marker)
{
    TransferFailure failure = TransferFailure::None;
    const auto file = session.OpenUrl(url, net.Pages, &failure);
    if (!file)
        return failure;
    MarkerWatch watch(marker);
    char chunk[ChunkSize];
    int emptyReads = 0;
    for (;;) {
        const std::size_t count = file->Read(chunk, sizeof chunk);
        if (count == 0) {
            if (file->Ended()) {
                failure = EndOf(*file);
                return failure == TransferFailure::None ? TransferFailure::NoMarker : failure;
            }
            if (++emptyReads >= PageFetcher::EmptyReadLimit)
                return TransferFailure::Stalled;
            timing.Pause(std::chrono::milliseconds(PageFetcher::EmptyReadPauseMs), cancel);
            continue;
        }
        emptyReads = 0;
        pageText.append(chunk, count);
        if (watch.FoundIn(pageText)) {
            file->SkipRest();
            return TransferFailure::None;
        }
    }
}

// Copies the body into out. Succeeds (None) only for a complete body: a broken transfer or a
// stall is not the file that was asked for.
TransferFailure CopyBodyToFile(InternetFile& file, std::ofstream& out)
{
    char chunk[ChunkSize];
    int emptyReads = 0;
    while (!file.Ended()) {
        const std::size_t count = file.Read(chunk, sizeof chunk);
        if (count == 0) {
            if (!file.Ended() && ++emptyReads >= PageFetcher::EmptyReadLimit)
                return TransferFailure::Stalled;
            continue;
        }
        emptyReads = 0;
        if (!out.write(chunk, static_cast<std::streamsize>(count)))
            return TransferFailure::NotStored;
    }
    return file.Failed() ? file.Failure() : TransferFailure::None;
}

// One attempt: the body of a successful answer (an error page is not the file that was asked
// for) goes to a temporary file beside path, renamed to path once complete. A body beyond the
// limits of a picture is broken off like a failed transfer, and its part removed.
TransferFailure DownloadOnce(const InternetSession& session, const TransferLimits& limits,
                             const std::string& url, const std::string& path)
{
    TransferFailure failure = TransferFailure::None;
    const auto file = session.OpenUrl(url, limits, &failure);
    if (!file)
        return failure;
    if (file->StatusCode() >= 400)
        return TransferFailure::ErrorStatus;
    const std::string partial = path + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out)
        return TransferFailure::NotStored;
    failure = CopyBodyToFile(*file, out);
    out.close();
    if (failure == TransferFailure::None && !out)
        failure = TransferFailure::NotStored;
    if (failure == TransferFailure::None && std::rename(partial.c_str(), path.c_str()) != 0)
        failure = TransferFailure::NotStored;
    if (failure != TransferFailure::None)
        std::remove(partial.c_str());
    return failure;
}

// The retry rule both operations share: up to Attempts attempts, each failure followed by the
// retry pause, the observer told before every attempt after the first. attempt returns None on
// success; gaveUp says, after a failed attempt, that no further one is worth making. Returns why
// the last attempt failed, None on success.
template <typename Attempt, typename GaveUp>
TransferFailure RetryAttempts(const Timing& timing, const CancelFlag& cancel,
                              const PageFetcher::AttemptObserver& observer, Attempt attempt,
                              GaveUp gaveUp)
{
    TransferFailure last = TransferFailure::Cancelled;
    for (int number = 1; number <= PageFetcher::Attempts && !cancel.Cancelled(); ++number) {
        if (number > 1 && observer)
            observer(number, last);
        last = attempt();
        // A file that cannot be written here does not come right by waiting for the network,
        // nor does an answer refused for what it is.
        if (last == TransferFailure::None || last == TransferFailure::NotStored ||
            IsRefusedAnswer(last))
            return last;
        timing.Pause(std::chrono::milliseconds(PageFetcher::RetryPauseMs), cancel);
        if (gaveUp(last))
            return last;
    }
    return cancel.Cancelled() ? TransferFailure::Cancelled : last;
}

} // namespace

int PageFetcher::FetchPageUntil(const NetworkContext& net, const Timing& timing,
                                std::string& pageText, const std::string& url,
                                const PageFetcher::PageMarker& marker, const CancelFlag& cancel,
                                FetchReport* report, const AttemptObserver& observer)
{
    const InternetSession session(net, std::nullopt, cancel);
    int wholePages = 0;
    const TransferFailure last = RetryAttempts(
        timing, cancel, observer,
        [&] {
            pageText.clear();
            return ReadUntilMarker(session, net, timing, cancel, pageText, url, marker);
        },
        [&](TransferFailure failure) {
            wholePages = failure == TransferFailure::NoMarker ? wholePages + 1 : 0;
            if (report)
                report->PageWithoutMarker = wholePages > 0;
            return wholePages >= WholePagesWithoutMarker;
        });
    if (report)
        report->LastFailure = last;
    return last == TransferFailure::None ? 1 : 0;
}

TransferFailure PageFetcher::DownloadToFile(const NetworkContext& net, const Timing& timing,
                                            const std::string& url, const std::string& path,
                                            const CancelFlag& cancel,
                                            const AttemptObserver& observer)
{
    const InternetSession session(net, std::nullopt, cancel);
    return RetryAttempts(
        timing, cancel, observer, [&] { return DownloadOnce(session, net.Pictures, url, path); },
        [](TransferFailure) { return false; });
}
