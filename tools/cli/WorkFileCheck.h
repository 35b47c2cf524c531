#pragma once

class CommandLine;

// The files a download or list command reads and writes in the working folder, and the files its
// command line names, are each a regular file or missing. A folder, a FIFO or a device under one
// of those names would make the command fail half-way or wait for ever: the command refuses it
// before it starts, naming the file and what it is.
namespace WorkFileCheck {

// True when every file is a regular file or missing; otherwise says which are not on standard
// error.
bool AllAreFiles(const CommandLine& line);

} // namespace WorkFileCheck
