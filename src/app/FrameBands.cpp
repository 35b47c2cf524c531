/*
 * Builds the toolbars across the top of a window from actions and menus made elsewhere. Band sets
 * the common look, and the other two builders start from it and add their content. The bands come
 * back as children of the window but not yet docked, so the caller still has to place them.
 */
#include "app/FrameBands.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

void AddDropDownButton(QToolBar& bar, QAction* action, QMenu* menu)
{
    auto* button = new QToolButton(&bar);
    button->setDefaultAction(action);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // Size and style are copied once, so the bar must have its own before the button is made, as
    // Band sees to.
    button->setIconSize(bar.iconSize());
    button->setToolButtonStyle(bar.toolButtonStyle());
    bar.addWidget(button);
}

} // namespace

namespace FrameBands {

QToolBar* Band(QWidget& window, const QString& name, const QSize& iconSize)
{
    auto* bar = new QToolBar(name, &window);
    // QMainWindow tells toolbars apart by object name when it saves and restores their layout, so
    // names must differ within a window.
    bar->setObjectName(name);
    bar->setIconSize(iconSize);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setFloatable(false);
    return bar;
}

QToolBar* ButtonBand(QWidget& window, const QString& name, const QSize& iconSize,
                     const std::vector<QAction*>& actions,
                     const std::map<const QAction*, QMenu*>& dropDowns)
{
    QToolBar* bar = Band(window, name, iconSize);
    for (QAction* action : actions) {
        const auto dropDown = dropDowns.find(action);
        if (dropDown != dropDowns.end())
            AddDropDownButton(*bar, action, dropDown->second);
        else
            bar->addAction(action);
    }
    return bar;
}

QToolBar* StatusBand(QWidget& window, QLabel* (&panes)[3])
{
    QToolBar* band = Band(window, QStringLiteral("StatusBand"), QSize(16, 16));
    band->setMovable(false);
    auto* status = new QStatusBar(band);
    status->setObjectName(QStringLiteral("59393"));
    status->setSizeGripEnabled(false);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // 0 marks the pane that stretches: on a screen 1920 wide the panes get 480, whatever is left,
    // and 15.
    const int widths[3] = {screenWidth / 4, 0, 15};
    for (int index = 0; index < 3; ++index) {
        panes[index] = new QLabel(status);
        panes[index]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (widths[index] > 0)
            panes[index]->setFixedWidth(widths[index]);
        status->addWidget(panes[index], index == 1 ? 1 : 0);
    }
    band->addWidget(status);
    return band;
}

} // namespace FrameBands
