#pragma once

#include "platform/CancelFlag.h"

#include <string>

struct NetworkContext;
class Timing;

// Reads an archived item page in one attempt, with the time-outs the history batch asks of its
// session: until "关于淘宝" shows, which every archived item page has near its end.
namespace ArchivePageFetch {

inline constexpr int EmptyReadPauseMs = 1000;
inline constexpr int EmptyReadLimit = 20; // consecutive empty reads that fail the fetch

// Replaces pageText with the page at url, read in 1024-byte pieces until the marker is in it.
// Returns 1 then; 0 when the page cannot be opened, answers with an error, breaks off (its
// time-outs, the context's limits of a page), ends without the marker, or brings nothing for
// EmptyReadLimit reads in a row. Cancelled, it gives up at once.
int FetchArchivePage(const NetworkContext& net, const Timing& timing, const std::string& url,
                     std::string& pageText, const CancelFlag& cancel = CancelFlag::Never());

} // namespace ArchivePageFetch
