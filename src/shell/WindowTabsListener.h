#pragma once

#include <string>

// What the window registry tells the row of window tabs. Views are known by their address only;
// the registry never reaches into one. Titles are UTF-8.
class WindowTabsListener
{
public:
    virtual ~WindowTabsListener() = default;

    virtual void OnViewRegistered(const std::string& title, const void* view) = 0;
    virtual void OnViewUnregistered(const void* view) = 0;
    virtual void OnTitleChanged(const std::string& title, const void* view) = 0;
    virtual void OnViewActivated(const void* view) = 0;
};
