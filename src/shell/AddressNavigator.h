#pragma once

#include <QString>

// Where the address bar sends the addresses it is asked to go to: the main frame's active
// browser window, or a new browser window when none is open.
class AddressNavigator
{
public:
    virtual ~AddressNavigator() = default;

    // Navigates the active browser window; false when no browser window is open.
    virtual bool NavigateActiveWindow(const QString& address) = 0;
    // Opens the address in a new browser window.
    virtual void OpenInNewWindow(const QString& address) = 0;
};
