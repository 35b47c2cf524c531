#include "app/CChildFrame.h"

#include "app/CRavlinDoc.h"
#include "app/CRavlinView.h"

#include "browser/WebEngineBrowserControl.h"

#include <QIcon>
#include <QMdiArea>
#include <QScrollBar>
#include <QStyle>
#include <QWebEnginePage>
#include <QWebEngineView>

CChildFrame::CChildFrame(CRavlinDoc* doc, CRavlinView* view) : m_doc(doc), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    // The view goes before the document it shows.
    m_doc->setParent(this);
    setWindowIcon(QIcon(QStringLiteral(":/kelvo/kelvo.svg")));
    setWindowTitle(m_doc->Title());
    connect(m_doc, &CRavlinDoc::TitleChanged, this, &QWidget::setWindowTitle);
    connect(&view->Control(), &WebEngineBrowserControl::CloseRequested, this, &QWidget::close,
            Qt::QueuedConnection);
    connect(view->Control().View()->page(), &QWebEnginePage::geometryChangeRequested, this,
            &CChildFrame::TakeRequestedSize);
}

// The size asked for is the page's; the window adds its frame around it, and stays within the
// main frame's room for windows, however large or small the page asked it to be.
void CChildFrame::TakeRequestedSize(const QRect& geometry)
{
    if (isMaximized() || isMinimized())
        showNormal();
    QSize wanted = geometry.size() + (size() - m_view->size());
    if (QMdiArea* area = mdiArea()) {
        // The room the area shows once its scroll bars are up, as a window at its edge puts them.
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize room =
            area->viewport()->size() - QSize(area->verticalScrollBar()->isVisible() ? 0 : bar,
                                             area->horizontalScrollBar()->isVisible() ? 0 : bar);
        wanted = wanted.boundedTo(room);
    }
    resize(wanted.expandedTo(minimumSizeHint()));
}
