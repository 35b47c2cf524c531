#pragma once

#include <string>

struct BatchEntry;

// How the headless commands show the texts of a window: GBK texts as lines of UTF-8 on standard
// output, flushed at once so that a caller sees each as it comes. A list's rows come a page at a
// time and go out together, with the next line or Flush.
namespace ConsoleText {

void PrintLine(const std::string& gbk);

// Why a command ends as it does: "kelvo-cli: " and the text, on standard error.
void PrintReason(const std::string& gbk);

// Prints text when it differs from what shown holds (and is not empty), and remembers it.
void PrintChange(std::string& shown, const std::string& text);

// A list's row: title, TAB, what the list keeps for the item, TAB, "已下载" or nothing.
void PrintEntry(const BatchEntry& entry);

void Flush();

} // namespace ConsoleText
