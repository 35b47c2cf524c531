#pragma once

#include "batch/ListView.h"

#include <string>

// What the archive list shows and asks besides the rows, the status line and messages: the
// window's size and whether it shows, the login page the seller is to log in on, the state of its
// buttons, and the page range the seller entered. Texts are GBK.
class HistoryListView : public virtual ListView
{
public:
    enum class Buttons
    {
        Ready,   // download, view, search and sync on; pause and continue off
        Syncing, // pause alone on
        Paused,  // download, view, search, continue and sync on; pause off
    };

    virtual void ShowButtons(Buttons state) = 0;
    // The small window of the wait for the archive: the status line alone.
    virtual void ShowWaitingWindow() = 0;
    // The whole window, shown.
    virtual void ShowFullWindow() = 0;
    virtual void HideWindow() = 0;
    // Opens the marketplace's login page in a new browser window for the seller.
    virtual void OpenLoginWindow(const std::string& address) = 0;
    virtual void CloseWindow() = 0;

    virtual std::string FromText() const = 0;
    virtual std::string ToText() const = 0;
    virtual void SetRange(const std::string& from, const std::string& to) = 0;
};
