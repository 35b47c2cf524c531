/*
 * Prints an item download's texts to the terminal. Each status line keeps its own last text, so a
 * repeat in one is dropped without regard to the others.
 */
#include "ConsoleItemView.h"

#include "ConsoleText.h"

ConsoleItemView::ConsoleItemView(std::string keyword, bool descPictures)
    : m_keyword(std::move(keyword)), m_descPictures(descPictures)
{
}

void ConsoleItemView::ShowTarget(const std::string& text)
{
    ConsoleText::PrintChange(m_target, text);
}

void ConsoleItemView::ShowFirstStatus(const std::string& text)
{
    ConsoleText::PrintChange(m_first, text);
}

void ConsoleItemView::ShowSecondStatus(const std::string& text)
{
    ConsoleText::PrintChange(m_second, text);
}

void ConsoleItemView::ShowBatchProgress(const std::string& text)
{
    ConsoleText::PrintChange(m_progress, text);
}

void ConsoleItemView::ShowMessage(const std::string& text)
{
    ConsoleText::PrintLine(text);
}

// Never waits for input, so a call from a script cannot hang here.
bool ConsoleItemView::Confirm(const std::string& question)
{
    ConsoleText::PrintLine(question);
    return true;
}
