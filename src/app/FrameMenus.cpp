/*
 * Builds the main window's menus out of the frame's shared command actions. The fixed menus are
 * put together once in the constructor, while the file and window menus are cleared and filled
 * again whenever they are about to show, because their numbered entries follow the recent files
 * and the open subwindows. Choosing a numbered entry goes to the frame to open a file, or to the
 * MDI area to activate a window.
 */
#include "app/FrameMenus.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CRavlinView.h"
#include "app/CommandIds.h"
#include "app/RecentFileList.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

using namespace CommandId;

// "&1 …", "&2 …" after a separator: the files of the file menu, the windows of the window menu.
QList<QAction*> AddNumberedItems(QMenu* menu, const QStringList& texts)
{
    QList<QAction*> items;
    if (!texts.isEmpty())
        menu->addSeparator();
    // The number is put in first, so a title that itself contains %1 is not taken for a
    // placeholder. The items come back in the order of texts, which lets the callers match them by
    // index.
    for (int index = 0; index < texts.size(); ++index)
        items.append(menu->addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(texts.at(index))));
    return items;
}

} // namespace

// The frame must already have its commands and be able to answer ActiveView, since both fill
// methods run from here.
FrameMenus::FrameMenus(CMainFrame& frame, RecentFileList& recentFiles, QMdiArea& mdi,
                       const std::vector<int>& marketPages)
    : QObject(&frame), m_frame(frame), m_recentFiles(recentFiles), m_mdi(mdi)
{
    QMenuBar* bar = frame.menuBar();
    m_file = bar->addMenu(QStringLiteral("文件(&F)"));
    connect(m_file, &QMenu::aboutToShow, this, &FrameMenus::FillFileMenu);
    FillFileMenu();

    m_font = new QMenu(QStringLiteral("字体"), &frame);
    // Relies on the five size commands having consecutive numbers, 32782 to 32786.
    for (int id = FontLargest; id <= FontSmallest; ++id)
        m_font->addAction(frame.Command(id));
    QMenu* viewMenu = bar->addMenu(QStringLiteral("查看(&V)"));
    viewMenu->addAction(frame.Command(FindInPage));
    viewMenu->addSeparator();
    viewMenu->addMenu(m_font);
    viewMenu->addAction(frame.Command(FullScreen));
    viewMenu->addSeparator();
    viewMenu->addAction(frame.Command(ChangeLogo));
    viewMenu->addAction(frame.Command(DefaultLogo));
    viewMenu->addSeparator();
    viewMenu->addAction(frame.Command(DownloadList));

    m_market = new QMenu(QStringLiteral("网站入口"), &frame);
    for (int id : marketPages)
        m_market->addAction(frame.Command(id));
    m_assistant = bar->addMenu(QStringLiteral("助手(&A)"));
    m_assistant->addAction(frame.Command(DownloadItem));
    m_assistant->addAction(frame.Command(ShopList));
    m_assistant->addAction(frame.Command(HistoryList));
    m_assistant->addAction(frame.Command(PackageView));
    m_assistant->addMenu(m_market);

    m_favorites = bar->addMenu(QStringLiteral("收藏"));
    // Hiding the menu's action keeps its place in the bar, so it can be shown later without
    // changing the order.
    m_favorites->menuAction()->setVisible(false);

    m_window = bar->addMenu(QStringLiteral("窗口(&W)"));
    connect(m_window, &QMenu::aboutToShow, this, &FrameMenus::FillWindowMenu);
    FillWindowMenu();

    QMenu* helpMenu = bar->addMenu(QStringLiteral("帮助(&H)"));
    helpMenu->addAction(frame.Command(Help));
    helpMenu->addSeparator();
    helpMenu->addAction(frame.Command(AppAbout));
}

void FrameMenus::FillFileMenu()
{
    // Deletes the separators and numbered items, which the menu owns, along with their
    // connections; the command actions belong to the window and are only taken out.
    m_file->clear();
    m_file->addAction(m_frame.Command(NewBrowser));
    m_file->addAction(m_frame.Command(OpenHtmlFile));
    m_file->addAction(m_frame.Command(OpenUrlList));
    m_file->addAction(m_frame.Command(SaveUrlList));
    m_file->addSeparator();
    m_file->addAction(m_frame.Command(Print));
    const QStringList recent = m_recentFiles.Entries();
    const QList<QAction*> entries = AddNumberedItems(m_file, recent);
    for (int index = 0; index < entries.size(); ++index) {
        // An entry taken leaves the list; a URL list that opens comes back at its top, and a file
        // that cannot be opened stays out.
        connect(entries.at(index), &QAction::triggered, this,
                [this, index, path = recent.at(index)] {
                    // Must come before the opening. A list that opens goes back to the top and
                    // shifts the others, so removing entry 0 afterwards would delete the one just
                    // added. path is a copy and outlives the removal.
                    m_recentFiles.Remove(index);
                    m_frame.OpenDocumentFile(path);
                });
    }
    m_file->addSeparator();
    m_file->addAction(m_frame.Command(AppExit));
}

void FrameMenus::FillWindowMenu()
{
    m_window->clear();
    m_window->addAction(m_frame.Command(WindowCascade));
    m_window->addAction(m_frame.Command(WindowTile));
    m_window->addSeparator();
    m_window->addAction(m_frame.Command(WindowList));
    m_window->addAction(m_frame.Command(Autosave));
    m_window->addAction(m_frame.Command(RemindWindow));
    const QList<QMdiSubWindow*> windows = m_mdi.subWindowList();
    QStringList titles;
    for (QMdiSubWindow* window : windows)
        titles.append(window->windowTitle());
    const QList<QAction*> entries = AddNumberedItems(m_window, titles);
    for (int index = 0; index < entries.size(); ++index) {
        QMdiSubWindow* window = windows.at(index);
        entries.at(index)->setCheckable(true);
        auto* child = qobject_cast<CChildFrame*>(window);
        entries.at(index)->setChecked((child ? &child->View() : nullptr) == m_frame.ActiveView());
        // Each item holds a window pointer taken during this filling, so the menu has to be
        // refilled before it is shown again after windows have closed.
        connect(entries.at(index), &QAction::triggered, this,
                [this, window] { m_mdi.setActiveSubWindow(window); });
    }
}
