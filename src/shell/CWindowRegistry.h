#pragma once

#include <string>
#include <vector>

class WindowTabsListener;

// Every browser view of the process with its title, in order of construction, for the window
// tabs and the window list. Views are known by their address only. Once the main window starts
// closing, the registry is frozen: registrations, removals and title changes are ignored, so
// the windows closing one by one do not rebuild the tabs.
class CWindowRegistry
{
public:
    // The listener stands for the tab bar window; none (nullptr) while it does not exist, and
    // then only the registry's own lists change.
    void AttachTabs(WindowTabsListener* tabs) { m_tabs = tabs; }

    void Register(const std::string& title, const void* view);
    void Unregister(const void* view);
    void SetTitle(const std::string& title, const void* view);
    void Activate(bool active, const void* view);
    // Empties the registry; the main frame then sets the closing flag.
    void ForgetAll();
    void SetClosing() { m_closing = true; }

    bool IsClosing() const { return m_closing; }
    int Count() const { return static_cast<int>(m_views.size()); }
    // The registry index of view, or -1.
    int IndexOf(const void* view) const;
    const void* ViewAt(int index) const { return m_views[index]; }
    const std::string& TitleAt(int index) const { return m_titles[index]; }

private:
    std::vector<const void*> m_views;
    std::vector<std::string> m_titles;
    bool m_closing = false;
    WindowTabsListener* m_tabs = nullptr;
};
