#pragma once

#include <QObject>

#include <vector>

class CMainFrame;
class QMdiArea;
class QMenu;
class RecentFileList;

// The main window's menu bar: file first, "收藏" fourth, the window menu fifth. The file menu
// lists the recent files and the window menu the browser windows, afresh each time they open.
// "收藏" stays hidden until favorites can be shown in it.
class FrameMenus : public QObject
{
    Q_OBJECT

public:
    // marketPages: the commands of the marketplace's pages, in menu order.
    FrameMenus(CMainFrame& frame, RecentFileList& recentFiles, QMdiArea& mdi,
               const std::vector<int>& marketPages);

    QMenu* Assistant() const { return m_assistant; }
    QMenu* Favorites() const { return m_favorites; }
    QMenu* Window() const { return m_window; }
    QMenu* Font() const { return m_font; }
    QMenu* Market() const { return m_market; }

private:
    void FillFileMenu();
    void FillWindowMenu();

    CMainFrame& m_frame;
    RecentFileList& m_recentFiles;
    QMdiArea& m_mdi;
    QMenu* m_file{nullptr};
    QMenu* m_assistant{nullptr};
    QMenu* m_favorites{nullptr};
    QMenu* m_window{nullptr};
    QMenu* m_font{nullptr};
    QMenu* m_market{nullptr};
};
