/*
 * Cuts the file's bytes into records in one forward pass, each round starting just behind the
 * record before it.
 */
#include "HistoryListFile.h"

#include "extract/MarkerSearch.h"
#include "platform/ByteFile.h"

bool HistoryListFile::ReadAll(const std::string& path, std::vector<BatchEntry>& entries)
{
    std::string bytes;
    if (!ByteFile::ReadAll(path, bytes))
        return false;
    for (long at = 0;;) {
        const long titleEnd = MarkerSearch::Find(bytes, "*#", at);
        const long recordEnd = titleEnd < 0 ? -1 : MarkerSearch::Find(bytes, "@#", titleEnd + 2);
        // An empty file ends here too: it counts as read and adds nothing to entries.
        if (recordEnd < 0)
            return true;
        entries.push_back({MarkerSearch::Cut(bytes, at, titleEnd),
                           MarkerSearch::Cut(bytes, titleEnd + 2, recordEnd)});
        at = recordEnd + 2;
    }
}
