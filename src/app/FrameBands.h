#pragma once

#include <QSize>
#include <QString>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QWidget;

// The bands of the bar across the top of the main window: button bands, the address band's frame
// and the status panes under the bars.
namespace FrameBands {

// An empty band of window with buttons showing their text under the icon. Bands may be moved
// along the top, never off it.
QToolBar* Band(QWidget& window, const QString& name, const QSize& iconSize);

// A band with one button per action. An action that has a menu in dropDowns gets a drop-down
// button: its face does nothing, its arrow opens the menu.
QToolBar* ButtonBand(QWidget& window, const QString& name, const QSize& iconSize,
                     const std::vector<QAction*>& actions,
                     const std::map<const QAction*, QMenu*>& dropDowns);

// The status panes that sit under the bars: messages, the window tabs, and the autosave mark.
// panes receives them in that order.
QToolBar* StatusBand(QWidget& window, QLabel* (&panes)[3]);

} // namespace FrameBands
