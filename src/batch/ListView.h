#pragma once

#include <string>

struct BatchEntry;

// What every list of the batch shows through its window, whichever pages fill it: the status line,
// the rows of the list and their downloaded marks, and message boxes. Texts are GBK. The list
// dialogs implement it with widgets, the command-line tool with lines on the terminal.
class ListView
{
public:
    virtual ~ListView() = default;

    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ClearRows() = 0;
    // A row for the entry just appended to the batch list (its last entry).
    virtual void AddRow(const BatchEntry& entry) = 0;
    virtual void MarkRowDownloaded(int row) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};
