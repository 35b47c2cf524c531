/*
 * Finds the MDI window that holds a view and arranges the open windows. Both tile commands go
 * through Tile, which collects the windows, gets the free area from TileArea and applies the
 * rectangles that the given WindowGeometry function returns.
 */
#include "shell/MdiWindows.h"

#include "shell/WindowGeometry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <vector>

namespace {

using Tiling = std::function<std::vector<WindowRect>(const WindowRect&, int)>;

// The area the tiled windows share: the viewport above the minimised windows.
WindowRect TileArea(const QMdiArea& area, const QList<QMdiSubWindow*>& windows)
{
    QRect free = area.viewport()->rect();
    for (QMdiSubWindow* window : windows) {
        // The highest minimised window sets the limit: in a viewport 600 high, one with its top at
        // 570 moves the bottom to 569 and leaves a height of 570.
        if (window->isVisible() && window->isMinimized())
            free.setBottom(std::min(free.bottom(), window->geometry().top() - 1));
    }
    return WindowRect{free.left(), free.top(), free.width(), std::max(0, free.height())};
}

void Tile(QMdiArea& area, const Tiling& tiling)
{
    const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    std::vector<QMdiSubWindow*> tiled;
    for (QMdiSubWindow* window : windows) {
        if (window->isVisible() && !window->isMinimized())
            tiled.push_back(window);
    }
    // Rectangle i belongs to tiled[i], so tiling must return at least one for each window counted.
    const std::vector<WindowRect> rects =
        tiling(TileArea(area, windows), static_cast<int>(tiled.size()));
    for (std::size_t i = 0; i < tiled.size(); ++i) {
        if (tiled[i]->isMaximized())
            tiled[i]->showNormal();
        tiled[i]->setGeometry(rects[i].Left, rects[i].Top, rects[i].Width, rects[i].Height);
    }
}

} // namespace

namespace MdiWindows {

QMdiSubWindow* WindowOf(const QMdiArea& area, const void* key)
{
    // A null key would match a window that holds no widget.
    if (!key)
        return nullptr;
    for (QMdiSubWindow* window : area.subWindowList()) {
        // The key is compared but not dereferenced, so it may belong to a view already deleted.
        if (KeyOf(window->widget()) == key)
            return window;
    }
    return nullptr;
}

void ActivateAndRestore(const Activator& activate, QMdiSubWindow* window)
{
    if (window->isMinimized())
        window->showNormal();
    activate(window);
}

void TileOneAboveAnother(QMdiArea& area)
{
    Tile(area, WindowGeometry::TileOneAboveAnother);
}

void TileSideBySide(QMdiArea& area)
{
    Tile(area, WindowGeometry::TileSideBySide);
}

} // namespace MdiWindows
