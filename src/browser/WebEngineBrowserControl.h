#pragma once

#include "browser/BrowserControl.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class BrowserPage;
class EndedPageNotice;
class QPrinter;
class QWebEngineLoadingInfo;
class QWebEngineView;
class QWidget;
class WebProfile;

// The browser control over a Qt WebEngine view, on the process's one web profile. Besides what
// every reader needs, it offers what a browser window does with its page: history, refresh,
// zoom, print and the windows a page opens on its own.
//
// The control belongs to its view: it is deleted with the view, which its parent widget owns.
class WebEngineBrowserControl : public BrowserControl
{
    Q_OBJECT

public:
    // How long a stopped page of a window has to answer before the window lets go of it.
    static constexpr std::chrono::milliseconds StopAnswerWait{3000};
    // The memory a hidden page's renderer may hold (an item page takes well under 200 MB) and how
    // often it is looked at: beyond it the page is stopped and read as too large.
    static constexpr std::uint64_t HiddenRendererLimit = std::uint64_t{512} << 20;
    static constexpr std::chrono::milliseconds RendererWatchInterval{250};

    // Zoom levels from smallest (0) to largest (4); 2 is the page's own size.
    static constexpr int ZoomLevels = 5;
    static constexpr int NormalZoom = 2;

    // Gives the control that a page-requested window is to load in; null refuses the window.
    using NewWindowFactory = std::function<WebEngineBrowserControl*()>;

    // What the view is for. A window's page is shown to the seller as the site made it, and its
    // downloads are saved. A hidden view is only read: it loads no pictures, starts no media or
    // plugins and downloads nothing, since the assistant downloads the pictures it needs itself,
    // and the markup and text it reads are the same without them. Nobody answers a hidden view:
    // what its page asks of a person is cancelled. A window that lost its page process says so
    // (EndedPageNotice), and lets go of a page that does not answer a stop; nobody looks at a
    // hidden view.
    enum class Role
    {
        Window,
        Hidden,
    };

    explicit WebEngineBrowserControl(WebProfile& profile, QWidget* parent = nullptr,
                                     Role role = Role::Window);
    ~WebEngineBrowserControl() override;

    // The widget to place: a browser window's client area, or a dialog's hidden browser.
    QWebEngineView* View() const { return m_view; }

    // Loads an empty page. A web view makes the window that holds it a surface of another kind the
    // first time it shows a page, and the window is made anew (at the corner of the screen, where
    // no window manager places it); a dialog with a hidden browser has that happen before it first
    // shows, not under the seller's eyes when its first real page loads.
    void LoadBlankPage();
    void Navigate(const QString& address) override;
    QString LocationUrl() const override;
    void ReadDocument(DocumentCallback done) override;
    void RunScript(const QString& script, ScriptWorld world, ScriptCallback done = {}) override;
    // Stops the transfer. A window lets go of a page that is still busy a moment later (an endless
    // script), which ends the page's work, and says so.
    void Stop() override;
    void Discard() override;
    void SetSilent(bool silent) override;

    void GoBack();
    void GoForward();
    // Loads the page again from the server, bypassing the cache.
    void Refresh();
    // Applies one of the five zoom levels; 0 (and nothing changes) for a level outside 0 … 4.
    int SetZoomLevel(int level);
    // The level last applied (the page's own size until one is).
    int ZoomLevel() const { return m_zoomLevel; }
    // Shows the print dialog over dialogParent and prints the page on the printer chosen there
    // (printing to a PDF file needs no printer). PrintFinished follows when the dialog was
    // accepted.
    void Print(QWidget* dialogParent);
    // Writes the page to a PDF file; PrintFinished follows.
    void PrintToPdf(const QString& path);
    void SetNewWindowFactory(NewWindowFactory factory);
    // A hidden view's renderer limit other than HiddenRendererLimit (for tests).
    void SetRendererLimit(std::uint64_t bytes) { m_rendererLimit = bytes; }

signals:
    // A navigation of the page itself is about to start; it is never refused.
    void BeforeNavigate(const QString& address);
    void PrintFinished(bool ok);
    // The page of a window that a page opened (a script, a link's target) asks its window to
    // close. Other pages are never heard, even where the engine would let them close a window
    // with nothing to go back to: the seller opened that window.
    void CloseRequested();

private:
    void UseNewPage();
    void WatchRendererMemory();
    void ReportLoading(const QWebEngineLoadingInfo& loading);
    void ReportEndedPages();
    void LetGoUnlessItAnswers();
    void FinishPrinting(bool ok);

    WebProfile& m_profile;
    Role m_role;
    QWebEngineView* m_view;
    BrowserPage* m_page{nullptr};
    EndedPageNotice* m_notice{nullptr}; // windows only
    bool m_silent{false};
    std::unique_ptr<QPrinter> m_printer;
    int m_zoomLevel{NormalZoom};
    bool m_openedByPage{false};
    // Hidden views: the page's renderer is looked at while the page lives; past its limit the
    // page reads as too large until the next page.
    QTimer m_rendererWatch;
    std::uint64_t m_rendererLimit{HiddenRendererLimit};
    bool m_overLimit{false};
};
