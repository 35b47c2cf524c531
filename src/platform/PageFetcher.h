#pragma once

#include "CancelFlag.h"
#include "TransferFailure.h"

#include <functional>
#include <string>

struct NetworkContext;
class Timing;

// The two network operations of the workers: read a page until a marker shows up, and store a
// file. Both retry a failed attempt up to 11 times with a 5000 ms pause after each failure; an
// answer refused for its size or its encoding, or a file that cannot be written here, is not
// tried again. They are no part of the page parser: a worker calls them and hands what they read
// to the rules.
namespace PageFetcher {

inline constexpr int Attempts = 11;
inline constexpr int RetryPauseMs = 5000;
inline constexpr int EmptyReadPauseMs = 500;
inline constexpr int EmptyReadLimit = 20; // consecutive empty reads that fail an attempt
// A page that arrives whole (status 200, normal end) without its marker is not the page waited
// for: after this many such attempts the fetch gives up, whatever attempts are left.
inline constexpr int WholePagesWithoutMarker = 3;

// How a fetch that gave up went: its last attempts brought the whole page without the marker;
// why its last attempt failed.
struct FetchReport
{
    bool PageWithoutMarker{false};
    TransferFailure LastFailure{TransferFailure::None};
};

// Told before every attempt after the first, on the thread that fetches: the attempt's number
// (from 2) and why the attempt before failed.
using AttemptObserver = std::function<void(int attempt, TransferFailure lastFailure)>;

// What an attempt waits for in a page: its marker, or another that ends the wait as well (a list
// page that says nothing was found ends the wait for its pager). A plain text is a marker alone.
struct PageMarker
{
    PageMarker(std::string text, std::string alternative = {})
        : Text(std::move(text)), Alternative(std::move(alternative))
    {
    }
    PageMarker(const char* text) : Text(text) {}

    std::string Text;
    std::string Alternative; // empty: none
};

// Replaces pageText with the body of url, read until marker occurs in it.
// Returns 1 when the marker was found; 0 after the last failed attempt, with pageText holding
// what that attempt read. An attempt is held to the context's limits of a page (size and time).
// Cancelled, it gives up at once: the attempt under way breaks off and no further one is made.
// Once the marker is there, a small rest of the body that arrives at once is read and thrown
// away, so that the connection can carry the next page.
int FetchPageUntil(const NetworkContext& net, const Timing& timing, std::string& pageText,
                   const std::string& url, const PageMarker& marker,
                   const CancelFlag& cancel = CancelFlag::Never(), FetchReport* report = nullptr,
                   const AttemptObserver& observer = {});

// Stores the body of url in the file at path. The body goes to a temporary file beside it
// that is renamed only when complete, so path never holds half a file.
// Returns None when the file was written completely, otherwise why the last attempt failed:
// NotStored when the file cannot be written here, which fails at once, without a further
// attempt. An attempt is held to the context's limits of a picture; beyond them it fails as
// TooLarge or TooSlow. Cancelled, it gives up at once as well, and leaves no file.
TransferFailure DownloadToFile(const NetworkContext& net, const Timing& timing,
                               const std::string& url, const std::string& path,
                               const CancelFlag& cancel = CancelFlag::Never(),
                               const AttemptObserver& observer = {});

} // namespace PageFetcher
