#pragma once

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QWebEngineFullScreenRequest;
class QWebEngineView;
class QWidget;

// A page's own full-screen request (a video's full-screen button, requestFullscreen) is granted:
// the page view leaves its browser window for a window of its own that fills the screen, and
// goes back to its place when the page leaves full screen, by itself or because the user pressed
// Esc. A browser window closed meanwhile takes the full-screen window with it.
class PageFullScreen : public QObject
{
    Q_OBJECT

public:
    // view sits in a box layout of its browser window.
    explicit PageFullScreen(QWebEngineView& view);
    ~PageFullScreen() override;

    bool IsFullScreen() const { return !m_screen.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(QWebEngineFullScreenRequest request);
    bool Enter();
    void Leave();

    QWebEngineView& m_view;
    QPointer<QWidget> m_window;    // the browser window the view belongs in
    QPointer<QBoxLayout> m_layout; // its place there
    int m_place{-1};
    QPointer<QWidget> m_screen; // the window that fills the screen, while it does
};
