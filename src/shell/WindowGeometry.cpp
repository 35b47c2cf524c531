/*
 * Works out pixel rectangles for tabs, close buttons and tiled windows from plain numbers, without
 * touching a window. Both tilings cut one side of the area with Shares and keep the other side
 * whole.
 */
#include "shell/WindowGeometry.h"

#include <utility>

namespace {

// length cut into count shares as equal as whole pixels allow, the remainder spread among them:
// the start (from origin) and the size of each share.
std::vector<std::pair<int, int>> Shares(int origin, int length, int count)
{
    std::vector<std::pair<int, int>> shares;
    for (int i = 0; i < count; ++i) {
        // Each share ends where the next begins, so rounding leaves no gap: 100 cut in 3 starts at
        // 0, 33 and 66, with sizes 33, 33 and 34. The product is taken in long long because length
        // * i could overflow an int.
        const long long from = static_cast<long long>(length) * i / count;
        const long long to = static_cast<long long>(length) * (i + 1) / count;
        shares.emplace_back(origin + static_cast<int>(from), static_cast<int>(to - from));
    }
    return shares;
}

} // namespace

namespace WindowGeometry {

int TabWidthFor(int clientWidth, int views)
{
    // Testing views first also keeps zero out of the division below. At 1000 pixels, 6 views need
    // 954 and keep the full width; 7 need 1113 and get 1000 / 7 - 4 = 138.
    if (views <= 0 || (TabWidth + TabSpacing) * views <= clientWidth)
        return TabWidth;
    return clientWidth / views - TabSpacing;
}

bool ShowsCloseButtons(int views, int tabWidth)
{
    return views >= 1 && views <= MostTabsWithButtons && tabWidth >= 0;
}

WindowRect CloseButtonRect(const WindowRect& tab)
{
    const int right = tab.Left + tab.Width;
    return WindowRect{right - CloseButtonSize, 0, CloseButtonSize, CloseButtonSize};
}

std::vector<WindowRect> TileOneAboveAnother(const WindowRect& area, int count)
{
    std::vector<WindowRect> tiles;
    for (const auto& [top, height] : Shares(area.Top, area.Height, count))
        tiles.push_back(WindowRect{area.Left, top, area.Width, height});
    return tiles;
}

std::vector<WindowRect> TileSideBySide(const WindowRect& area, int count)
{
    std::vector<WindowRect> tiles;
    for (const auto& [left, width] : Shares(area.Left, area.Width, count))
        tiles.push_back(WindowRect{left, area.Top, width, area.Height});
    return tiles;
}

} // namespace WindowGeometry
