#pragma once

class CommandLine;

// kelvo-cli shop ADDRESS [--from N] [--wait SECONDS]
// Runs "同步宝贝列表" of the shop list dialog in the current directory, from start page N
// (default 1): writes "historylist2.txt" as the dialog does and reads "history2.txt" for the
// downloaded marks. Prints every status text as it changes and one line per item found: title,
// TAB, address, TAB, "已下载" or nothing (UTF-8). Exit status 0 when the list ended, 1 when it
// stopped otherwise (no list address on the shop page within SECONDS, default 60; a list page
// that could not be had; an address that is no shop), 2 for wrong usage.
int RunShopCommand(const CommandLine& line);
