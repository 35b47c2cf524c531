/*
 * Keeps views and titles in two parallel vectors, so one index from IndexOf serves both and they
 * must change together. Changes also go to the tab listener while one is attached; activation is
 * only passed on, never stored.
 */
#include "shell/CWindowRegistry.h"

#include "shell/WindowTabsListener.h"

#include <algorithm>

void CWindowRegistry::Register(const std::string& title, const void* view)
{
    if (m_closing)
        return;
    // Stored before the tabs are told, because they work out their width from Count, which must
    // include the new view.
    m_views.push_back(view);
    m_titles.push_back(title);
    if (m_tabs)
        m_tabs->OnViewRegistered(title, view);
}

void CWindowRegistry::Unregister(const void* view)
{
    if (m_closing || m_views.empty())
        return;
    // The tab goes first: the tabs are laid out again while the view still counts.
    if (m_tabs)
        m_tabs->OnViewUnregistered(view);
    const int index = IndexOf(view);
    if (index < 0)
        return;
    // Later views move down one: after index 1 goes, the former 2 is 1.
    m_views.erase(m_views.begin() + index);
    m_titles.erase(m_titles.begin() + index);
}

void CWindowRegistry::SetTitle(const std::string& title, const void* view)
{
    if (m_closing || m_views.empty())
        return;
    if (m_tabs)
        m_tabs->OnTitleChanged(title, view);
    const int index = IndexOf(view);
    if (index >= 0)
        m_titles[index] = title;
}

void CWindowRegistry::Activate(bool active, const void* view)
{
    if (active && m_tabs)
        m_tabs->OnViewActivated(view);
}

void CWindowRegistry::ForgetAll()
{
    m_views.clear();
    m_titles.clear();
}

int CWindowRegistry::IndexOf(const void* view) const
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    return found == m_views.end() ? -1 : static_cast<int>(found - m_views.begin());
}
