#include "app/PageFullScreen.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

PageFullScreen::PageFullScreen(QWebEngineView& view) : QObject(&view), m_view(view)
{
    m_view.settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(m_view.page(), &QWebEnginePage::fullScreenRequested, this, &PageFullScreen::Answer);
}

// The view is deleted with its browser window; while it fills the screen, the full-screen
// window holds it.
PageFullScreen::~PageFullScreen()
{
    if (m_screen)
        m_screen->deleteLater();
}

// A view with no place to go back to stays where it is.
void PageFullScreen::Answer(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn() && !IsFullScreen() && !Enter()) {
        request.reject();
        return;
    }
    if (!request.toggleOn() && IsFullScreen())
        Leave();
    request.accept();
}

bool PageFullScreen::Enter()
{
    m_window = m_view.parentWidget();
    m_layout = m_window ? qobject_cast<QBoxLayout*>(m_window->layout()) : nullptr;
    m_place = m_layout ? m_layout->indexOf(&m_view) : -1;
    if (m_place < 0)
        return false;
    m_screen = new QWidget(nullptr, Qt::Window);
    m_screen->setWindowTitle(m_view.title());
    auto* layout = new QVBoxLayout(m_screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_view);
    auto* leave = new QAction(m_screen);
    leave->setShortcut(Qt::Key_Escape);
    connect(leave, &QAction::triggered, this,
            [this] { m_view.triggerPageAction(QWebEnginePage::ExitFullScreen); });
    m_screen->addAction(leave);
    // Closing the browser window ends the full screen with it.
    if (m_window)
        connect(m_window, &QObject::destroyed, m_screen, &QObject::deleteLater);
    m_screen->installEventFilter(this);
    m_screen->showFullScreen();
    m_view.setFocus();
    return true;
}

// Closing the full-screen window (from the window manager) leaves full screen as Esc does.
bool PageFullScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_screen || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    event->ignore();
    m_view.triggerPageAction(QWebEnginePage::ExitFullScreen);
    return true;
}

void PageFullScreen::Leave()
{
    if (m_layout)
        m_layout->insertWidget(m_place, &m_view);
    m_view.show();
    m_view.setFocus();
    delete m_screen;
}
