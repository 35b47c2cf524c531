#pragma once

#include <vector>

// A rectangle in pixels: left and top edge, width and height.
struct WindowRect
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const WindowRect& other) const
    {
        return Left == other.Left && Top == other.Top && Width == other.Width &&
               Height == other.Height;
    }
};

// The geometry of the window tabs and of the window arrangements the window list offers.
namespace WindowGeometry {

constexpr int TabWidth = 155;
constexpr int TabSpacing = 4;
constexpr int CloseButtonSize = 15;
constexpr int MostTabsWithButtons = 199;

// Every tab is 155 pixels wide until the tabs of all views (each with 4 pixels of spacing) no
// longer fit the bar; then the client width is shared out: width / views - 4 (may be negative).
int TabWidthFor(int clientWidth, int views);

// Close buttons are laid out for 1 to 199 views and a tab width that is not negative.
bool ShowsCloseButtons(int views, int tabWidth);

// The "×" button of a tab: 15 × 15 pixels at the tab's right edge, at the top of the bar.
WindowRect CloseButtonRect(const WindowRect& tab);

// count windows one above another, each as wide as area, sharing its height (the remainder
// spread so the windows together fill it exactly), top to bottom in order.
std::vector<WindowRect> TileOneAboveAnother(const WindowRect& area, int count);

// count windows side by side, each as high as area, sharing its width, left to right in order.
std::vector<WindowRect> TileSideBySide(const WindowRect& area, int count);

} // namespace WindowGeometry
