#pragma once

#include <string>

struct BatchEntry;

// What the shop list shows and asks through its window: the status line, the number of items
// listed, the rows of the list, the state of its buttons, message boxes, and the address and start
// page the seller entered. Texts are GBK. The shop list dialog implements it with widgets, the
// command-line tool with lines on the terminal.
class ShopListView
{
public:
    virtual ~ShopListView() = default;

    virtual void ShowStatus(const std::string& text) = 0;
    // The number of items listed; paused while the seller has paused a list that has not ended.
    virtual void ShowListedCount(int count, bool paused) = 0;
    // Ready: the download, view and continue buttons on, pause off; otherwise the other way round.
    virtual void ShowReady(bool ready) = 0;
    virtual void ClearRows() = 0;
    // A row for the entry just appended to the batch list (its last entry).
    virtual void AddRow(const BatchEntry& entry) = 0;
    virtual void MarkRowDownloaded(int row) = 0;
    virtual void ShowMessage(const std::string& text) = 0;

    virtual std::string AddressText() const = 0;
    virtual std::string StartPageText() const = 0;
    virtual void SetStartPageText(const std::string& text) = 0;
};
