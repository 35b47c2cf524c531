#pragma once

#include <cstdint>

// How much memory another process of this program holds: a web page's own renderer, say.
namespace ProcessMemory {

// The resident bytes of process pid; 0 when it cannot be told (no such process, no access).
std::uint64_t ResidentBytes(long long pid);

} // namespace ProcessMemory
