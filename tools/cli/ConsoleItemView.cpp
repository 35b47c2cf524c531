#include "ConsoleItemView.h"

#include "platform/CodePage.h"

#include <cstdio>

ConsoleItemView::ConsoleItemView(std::string keyword, bool descPictures)
    : m_keyword(std::move(keyword)), m_descPictures(descPictures)
{
}

void ConsoleItemView::ShowFirstStatus(const std::string& text)
{
    PrintChange(m_first, text);
}

void ConsoleItemView::ShowSecondStatus(const std::string& text)
{
    PrintChange(m_second, text);
}

void ConsoleItemView::ShowBatchProgress(const std::string& text)
{
    PrintChange(m_progress, text);
}

void ConsoleItemView::ShowMessage(const std::string& text)
{
    PrintLine(text);
}

void ConsoleItemView::PrintLine(const std::string& text)
{
    std::printf("%s\n", CodePage::GbkToUtf8(text).c_str());
    std::fflush(stdout);
}

void ConsoleItemView::PrintChange(std::string& shown, const std::string& text)
{
    if (text == shown)
        return;
    shown = text;
    if (!text.empty())
        PrintLine(text);
}
