#include "ConsoleText.h"

#include "platform/CodePage.h"

#include <cstdio>

void ConsoleText::PrintLine(const std::string& gbk)
{
    std::printf("%s\n", CodePage::GbkToUtf8(gbk).c_str());
    std::fflush(stdout);
}

void ConsoleText::PrintChange(std::string& shown, const std::string& text)
{
    if (text == shown)
        return;
    shown = text;
    if (!text.empty())
        PrintLine(text);
}
