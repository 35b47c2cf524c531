#pragma once

class CommandLine;

// kelvo-cli history-batch [--keyword K] [--all] [--cookies FILE]
// Downloads the entries of the history list file "historylist.txt" of the current directory into
// its data package, as "下载" of the history batch dialog does; --all downloads also the entries
// of a title downloaded before. The seller's login is the browser's, or the cookies of FILE.
// Exit status 0 only when every entry asked for was written, 1 otherwise, 2 for wrong usage.
int RunHistoryBatchCommand(const CommandLine& line);
