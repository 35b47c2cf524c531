#pragma once

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The browser windows of the MDI area as the window tabs and the window list reach them: a
// registered view is known by the address of its widget, and its window is the MDI window that
// holds it. A view whose window is gone has no window, and nothing is done to it.
namespace MdiWindows {

// The registry's key of a view.
inline const void* KeyOf(const QWidget* view)
{
    return view;
}

// The window holding the view known by key; null when it has none (any more).
QMdiSubWindow* WindowOf(const QMdiArea& area, const void* key);

// Makes a window the active browser window, the main frame's way (whatever has the focus).
using Activator = std::function<void(QMdiSubWindow*)>;

// Makes window the active one, restoring it to normal size first when it is minimised.
void ActivateAndRestore(const Activator& activate, QMdiSubWindow* window);

// The windows that are not minimised, one above another across the whole width, or side by
// side across the whole height, in the order they were opened. The row of minimised windows at
// the bottom stays free.
void TileOneAboveAnother(QMdiArea& area);
void TileSideBySide(QMdiArea& area);

} // namespace MdiWindows
