#include "app/CDocTemplate.h"

#include "app/CChildFrame.h"
#include "app/CRavlinDoc.h"
#include "app/CRavlinView.h"

#include <QEvent>
#include <QMdiArea>

CDocTemplate::CDocTemplate(QMdiArea& area, BrowserWindowHost& host, WebProfile& web)
    : m_area(area), m_host(host), m_web(web)
{
    m_area.installEventFilter(this);
}

CRavlinView* CDocTemplate::OpenNewDocument()
{
    auto* doc = new CRavlinDoc(QStringLiteral("Ravlin%1").arg(++m_untitledCount));
    auto* view = new CRavlinView(m_host, m_web, *doc);
    auto* frame = new CChildFrame(doc, view);
    // The area places a window by the size it has when it is added.
    if (m_area.isVisible())
        frame->resize(NewWindowSize());
    else
        m_unsized.append(frame);
    m_area.addSubWindow(frame);
    view->OnInitialUpdate();
    frame->show();
    m_area.setActiveSubWindow(frame);
    return view;
}

QSize CDocTemplate::NewWindowSize() const
{
    return m_area.viewport()->size() * 3 / 4;
}

// The area places the windows made before it was shown when it shows, by then with its own size
// known; they get their size first.
bool CDocTemplate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_area && event->type() == QEvent::Show) {
        for (QMdiSubWindow* window : std::as_const(m_unsized)) {
            if (window)
                window->resize(NewWindowSize());
        }
        m_unsized.clear();
    }
    return QObject::eventFilter(watched, event);
}

void CDocTemplate::CloseAllDocuments()
{
    for (QMdiSubWindow* window : m_area.subWindowList()) {
        window->close();
        // Closing hides the window and deletes it later; it goes now, so that what the
        // closing empties (the window address slots) is settled when this returns.
        delete window;
    }
}

QList<CRavlinView*> CDocTemplate::Views() const
{
    QList<CRavlinView*> views;
    for (QMdiSubWindow* window : m_area.subWindowList()) {
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            views.append(&frame->View());
    }
    return views;
}
