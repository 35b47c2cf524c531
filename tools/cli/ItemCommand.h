#pragma once

class CommandLine;

// kelvo-cli item URL [--no-desc-pictures]
// Downloads the item at URL into the data package of the current directory, as "下载宝贝" and
// "下载" do in the browser. Exit status 0 only when its row was written.
int RunItemCommand(const CommandLine& line);

// kelvo-cli batch LISTFILE [--keyword K] [--no-desc-pictures]
// Downloads the entries of a shop list file ("historylist2.txt" records; entries whose address
// is in "history2.txt" count as downloaded) into the data package of the current directory.
// Exit status 0 only when every entry asked for was written.
int RunBatchCommand(const CommandLine& line);
