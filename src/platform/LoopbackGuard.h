#pragma once

#include <string>

// Under test (KELVO_LOOPBACK_ONLY set in the environment) no connection may leave this machine:
// a connection to any address outside the loopback range fails loudly instead of being made.
namespace LoopbackGuard {

bool Active();

// True when host names this machine: "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackHost(const std::string& host);

// Checks before a connection is attempted; prints the refusal to stderr and returns false.
bool AllowsConnection(const std::string& host);

} // namespace LoopbackGuard
