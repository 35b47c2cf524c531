/*
 * Reads the resident page count from Linux's /proc and turns it into bytes, with 0 for a failed
 * read.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <string>

#include <unistd.h>

std::uint64_t ProcessMemory::ResidentBytes(long long pid)
{
    if (pid <= 0)
        return 0;
    // statm: total size and resident set, in pages.
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::uint64_t pages = 0;
    std::uint64_t resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // At 4096 bytes a page, 2560 resident pages give 10485760.
    return resident * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
}
