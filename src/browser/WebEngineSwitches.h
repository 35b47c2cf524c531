#pragma once

#include <string>

// The web engine's network switches and what it reports on the terminal. The engine reads them
// once, when it starts, so they are set before the application object is created.
namespace WebEngineSwitches {

// The engine's command-line flags: its own log kept to fatal lines, then the flags already given
// (which may set another log level), then the proxy — every address goes
// through it, loopback included, since the local marketplace answers as a proxy — or, without
// one, direct connections whatever the environment says; then the switches that keep the engine
// from making connections of its own (component updates, metrics, pings, name look-ups ahead of
// time), a renderer process for every page, and the language of the engine's pages.
std::string ChromiumFlags(const std::string& givenFlags, const std::string& proxy);

// Whether the engine would leave as soon as it starts: it runs no sandbox for root, and says why
// only in a log line that its quiet log keeps back. The sandbox is off when the variable
// QTWEBENGINE_DISABLE_SANDBOX is set or "--no-sandbox" is among the flags given.
bool LeavesAsRoot(bool root, bool sandboxVariableSet, const std::string& givenFlags);

// Puts ChromiumFlags of the environment's flags into QTWEBENGINE_CHROMIUM_FLAGS and turns off the
// engine's start-up report (its warnings stay; QT_LOGGING_RULES can bring it back). proxy is
// "host:port" or empty. Call it from main() before the application object exists.
void Prepare(const std::string& proxy);

} // namespace WebEngineSwitches
