#include "app/CChildFrame.h"

#include "app/CRavlinDoc.h"
#include "app/CRavlinView.h"

#include <QIcon>

CChildFrame::CChildFrame(CRavlinDoc* doc, CRavlinView* view) : m_doc(doc), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    // The view goes before the document it shows.
    m_doc->setParent(this);
    setWindowIcon(QIcon(QStringLiteral(":/kelvo/kelvo.svg")));
    setWindowTitle(m_doc->Title());
    connect(m_doc, &CRavlinDoc::TitleChanged, this, &QWidget::setWindowTitle);
}
