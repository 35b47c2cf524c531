#include "app/CDocTemplate.h"

#include "app/CChildFrame.h"
#include "app/CRavlinDoc.h"
#include "app/CRavlinView.h"

#include <QMdiArea>

CDocTemplate::CDocTemplate(QMdiArea& area, BrowserWindowHost& host, WebProfile& web)
    : m_area(area), m_host(host), m_web(web)
{
}

CRavlinView* CDocTemplate::OpenNewDocument()
{
    auto* doc = new CRavlinDoc(QStringLiteral("Ravlin%1").arg(++m_untitledCount));
    auto* view = new CRavlinView(m_host, m_web, *doc);
    auto* frame = new CChildFrame(doc, view);
    m_area.addSubWindow(frame);
    view->OnInitialUpdate();
    // Like a new window of the platform's MDI frame: three quarters of the client area. The
    // first window of a run, the one the frame opens as it starts, takes three quarters of the
    // main window itself.
    const QSize room = m_untitledCount == 1 ? m_area.window()->size() : m_area.viewport()->size();
    frame->resize(room * 3 / 4);
    frame->show();
    m_area.setActiveSubWindow(frame);
    return view;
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
