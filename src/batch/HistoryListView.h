#pragma once

#include <string>

struct BatchEntry;

// What the archive list shows and asks through its window: the status line, the window's size and
// whether it shows, the login page the seller is to log in on, the rows of the list, the state of
// its buttons, message boxes, and the page range the seller entered. Texts are GBK. The history
// list dialog implements it with widgets, the command-line tool with lines on the terminal.
class HistoryListView
{
public:
    enum class Buttons
    {
        Ready,   // download, view, search and sync on; pause and continue off
        Syncing, // pause alone on
        Paused,  // download, view, search, continue and sync on; pause off
    };

    virtual ~HistoryListView() = default;

    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowButtons(Buttons state) = 0;
    // The small window of the wait for the archive: the status line alone.
    virtual void ShowWaitingWindow() = 0;
    // The whole window, shown.
    virtual void ShowFullWindow() = 0;
    virtual void HideWindow() = 0;
    // Opens the marketplace's login page in a new browser window for the seller.
    virtual void OpenLoginWindow(const std::string& address) = 0;
    virtual void CloseWindow() = 0;

    virtual void ClearRows() = 0;
    // A row for the entry just appended to the batch list (its last entry).
    virtual void AddRow(const BatchEntry& entry) = 0;
    virtual void MarkRowDownloaded(int row) = 0;
    virtual void ShowMessage(const std::string& text) = 0;

    virtual std::string FromText() const = 0;
    virtual std::string ToText() const = 0;
    virtual void SetRange(const std::string& from, const std::string& to) = 0;
};
