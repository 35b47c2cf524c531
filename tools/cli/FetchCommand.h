#pragma once

class CommandLine;

// kelvo-cli fetch URL [--until MARKER] [--out FILE]
// Reads a page the way the assistant does and writes what it saw (GBK bytes) to standard output,
// or stores the address in FILE. Exit status 0 only when the marker was found / the file written.
int RunFetchCommand(const CommandLine& line);
