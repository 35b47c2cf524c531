#pragma once

#include "shell/MdiWindows.h"

#include <QDialog>

#include <map>
#include <vector>

class CWindowRegistry;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

// "窗口列表": the titles of the browser windows, sorted, and buttons that act on the windows
// chosen in the list: activate one, minimise, restore, cascade or tile the chosen ones (the
// others are minimised), or close them. Each list item knows the registry index of its view.
class CWindowListDlg : public QDialog
{
    Q_OBJECT

public:
    // Button ids.
    enum : int
    {
        Cancel = 1,
        Activate = 3,
        ClosePages = 4,
        Minimise = 5,
        Restore = 6,
        SelectAll = 7,
        Cascade = 8,
        TileOneAboveAnother = 9,
        TileSideBySide = 10,
        InvertSelection = 11,
    };

    // activate makes a window of area the active one.
    CWindowListDlg(CWindowRegistry& registry, QMdiArea& area, MdiWindows::Activator activate,
                   QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QPushButton* Button(int id) const { return m_buttons.at(id); }

    // Filled as when the dialog opens: every registered window, none chosen.
    void FillList();

private:
    void AddButton(int id, const QString& text);
    void UpdateButtons();
    // The windows of the chosen items, in list order; items whose window is gone are left out.
    std::vector<QMdiSubWindow*> ChosenWindows() const;
    QMdiSubWindow* WindowOfItem(const QListWidgetItem* item) const;

    void OnActivate();
    void OnSelectAll();
    void OnInvertSelection();
    void OnMinimise();
    void OnRestore();
    void Arrange(int id);
    void OnClosePages();

    CWindowRegistry& m_registry;
    QMdiArea& m_area;
    MdiWindows::Activator m_activate;
    QListWidget* m_list;
    std::map<int, QPushButton*> m_buttons;
};
