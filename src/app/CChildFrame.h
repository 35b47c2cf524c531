#pragma once

#include <QMdiSubWindow>

class CRavlinDoc;
class CRavlinView;

// One browser window inside the main frame: it owns its document and view, shows the
// document's title as caption and is deleted when closed. A window that a page opened closes
// when that page's script asks to (window.close()), and takes the size the page asked for.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    CChildFrame(CRavlinDoc* doc, CRavlinView* view);

    CRavlinDoc& Document() const { return *m_doc; }
    CRavlinView& View() const { return *m_view; }

private:
    void TakeRequestedSize(const QRect& geometry);

    CRavlinDoc* m_doc;
    CRavlinView* m_view;
};
