/*
 * Converts GBK texts to UTF-8 and prints them, with flushing left to the public calls.
 */
#include "ConsoleText.h"

#include "batch/BatchList.h"
#include "platform/CodePage.h"

#include <cstdio>

namespace {

// Does not flush, so that many rows can go out together.
void Print(const std::string& gbk)
{
    std::printf("%s\n", CodePage::GbkToUtf8(gbk).c_str());
}

} // namespace

void ConsoleText::PrintLine(const std::string& gbk)
{
    Print(gbk);
    Flush();
}

void ConsoleText::PrintReason(const std::string& gbk)
{
    std::fprintf(stderr, "kelvo-cli: %s\n", CodePage::GbkToUtf8(gbk).c_str());
}

void ConsoleText::Flush()
{
    std::fflush(stdout);
}

void ConsoleText::PrintChange(std::string& shown, const std::string& text)
{
    if (text == shown)
        return;
    // Remembered even when empty: after "a", "", "a" the second "a" is printed again.
    shown = text;
    if (!text.empty())
        PrintLine(text);
}

void ConsoleText::PrintEntry(const BatchEntry& entry)
{
    Print(entry.Title + "\t" + entry.Address + "\t" +
          (entry.State == EntryState::Downloaded ? CodePage::Utf8ToGbk("已下载") : std::string()));
}
