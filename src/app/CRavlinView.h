#pragma once

#include <QString>
#include <QWidget>

class BrowserWindowHost;
class CFindBar;
class CRavlinDoc;
class PageFullScreen;
class WebEngineBrowserControl;
class WebProfile;

// The client area of a browser window: a web view with the browser commands, the window's slot
// in the window address list, and the logo animation and address bar of the main frame kept in
// step with what the window does.
class CRavlinView : public QWidget
{
    Q_OBJECT

public:
    CRavlinView(BrowserWindowHost& host, WebProfile& web, CRavlinDoc& doc,
                QWidget* parent = nullptr);
    ~CRavlinView() override;

    WebEngineBrowserControl& Control() const { return *m_control; }
    CRavlinDoc& Document() const { return m_doc; }
    CFindBar& FindBar() const { return *m_findBar; }
    PageFullScreen& FullScreen() const { return *m_fullScreen; }

    QString LocationUrl() const;
    void Navigate(const QString& address);

    // The window is new: silent, and the first window of the frame shows the help page.
    void OnInitialUpdate();
    // The frame made this view the active one (true) or another one (false).
    void OnActivateView(bool active);

    // What the page reports.
    void OnBeforeNavigate(const QString& address);
    void OnTitleChange(const QString& title);
    // The page's address changed: a link, back or forward, a redirect, a navigation asked for.
    void OnAddressChange();

    // Commands.
    void OnGoBack();
    void OnGoForward();
    void OnStop();
    void OnRefresh();
    void OnPrint();
    // 0 (smallest) … 4 (largest).
    void OnFontSize(int level);
    void OnFind();
    void OnCloseAll();
    void OnDownloadItem();

    int Slot() const { return m_slot; }
    bool IsNavigating() const { return m_navigating; }
    bool IsActive() const { return m_active; }

private:
    void TakeAddressSlot();

    BrowserWindowHost& m_host;
    CRavlinDoc& m_doc;
    WebEngineBrowserControl* m_control;
    CFindBar* m_findBar;
    PageFullScreen* m_fullScreen;
    bool m_firstTitle{true};
    int m_slot{-1};
    bool m_active{true};
    bool m_navigating{false};
};
