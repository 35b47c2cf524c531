#pragma once

#include "shell/MdiWindows.h"
#include "shell/WindowTabsListener.h"

#include <QTabBar>

#include <vector>

class CWindowRegistry;
class QMdiArea;
class QPushButton;

// One tab per browser window in the middle pane of the status bar, each with a small "×" button
// at its top right that closes that window. Tabs are 155 pixels wide and shrink when they no
// longer fit, but never below the room for six characters of the title beside the button: then
// the row scrolls. The tab's text is the window's title, its tool tip the whole title. Choosing a
// tab activates its window (restored when minimised). The registry tells the bar of every window
// that comes, goes or changes title.
class CWindowTabBar : public QTabBar, public WindowTabsListener
{
    Q_OBJECT

public:
    // Fills pane (the status pane it is shown in) and attaches itself to the registry. activate
    // makes a window of area the active one.
    CWindowTabBar(CWindowRegistry& registry, QMdiArea& area, MdiWindows::Activator activate,
                  QWidget* pane);
    ~CWindowTabBar() override;

    int TabWidth() const { return m_tabWidth; }
    // The "×" button of tab index; null when it has none.
    QPushButton* CloseButton(int index) const;

    void OnViewRegistered(const std::string& title, const void* view) override;
    void OnViewUnregistered(const void* view) override;
    void OnTitleChanged(const std::string& title, const void* view) override;
    void OnViewActivated(const void* view) override;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int TabHeight() const;
    int NarrowestTabWidth() const;
    bool UnderScrollButtons(const QRect& area) const;
    int TabOf(const void* view) const;
    const void* ViewOfTab(int index) const;
    void ComputeTabWidth();
    void LayOutCloseButtons();
    void PlaceCloseButtons();
    void ActivateTab(int index);
    void CloseTab(int index);

    CWindowRegistry& m_registry;
    QMdiArea& m_area;
    MdiWindows::Activator m_activate;
    int m_tabWidth;
    std::vector<QPushButton*> m_closeButtons; // button i belongs to tab i
};
