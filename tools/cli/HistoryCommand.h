#pragma once

class CommandLine;

// kelvo-cli history [--from N] [--to M] [--cookies FILE]
// Runs "同步历史宝贝" of the history list dialog in the current directory over the pages N
// (default 1) to M (default "最后", the last): writes "historylist.txt" as the dialog does and
// reads "history.txt" for the downloaded marks. The archive is reached with the browser's saved
// login, or with the cookies of FILE. Prints every status text as it changes and one line per
// item: title, TAB, archive key, TAB, "已下载" or nothing (UTF-8). Exit status 0 when the list is
// complete, 3 when the archive asks for a login (saying how to log in), 4 when the archive is
// empty, 1 otherwise (the archive did not show, the cookie file cannot be read), 2 for wrong
// usage.
int RunHistoryCommand(const CommandLine& line);
