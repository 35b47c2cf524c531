#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class BrowserWindowHost;
class CRavlinView;
class QMdiArea;
class QMdiSubWindow;
class WebProfile;

// Makes the browser windows of the main frame: a document, a child frame and a view each. New
// documents are called "Ravlin1", "Ravlin2", … until their page reports a title. A new window
// takes three quarters of the area in each direction and lies wholly inside it.
class CDocTemplate : public QObject
{
public:
    CDocTemplate(QMdiArea& area, BrowserWindowHost& host, WebProfile& web);

    // A new empty browser window, shown and made the active one.
    CRavlinView* OpenNewDocument();
    // Closes every browser window, as the end of the application does.
    void CloseAllDocuments();

    QList<CRavlinView*> Views() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize NewWindowSize() const;

    QMdiArea& m_area;
    BrowserWindowHost& m_host;
    WebProfile& m_web;
    int m_untitledCount{0};
    // Windows made before the area was first shown, when its size was not known yet.
    QList<QPointer<QMdiSubWindow>> m_unsized;
};
