#pragma once

#include <QList>

class BrowserWindowHost;
class CRavlinView;
class QMdiArea;
class WebProfile;

// Makes the browser windows of the main frame: a document, a child frame and a view each. New
// documents are called "Ravlin1", "Ravlin2", … until their page reports a title.
class CDocTemplate
{
public:
    CDocTemplate(QMdiArea& area, BrowserWindowHost& host, WebProfile& web);

    // A new empty browser window, shown and made the active one.
    CRavlinView* OpenNewDocument();
    // Closes every browser window, as the end of the application does.
    void CloseAllDocuments();

    QList<CRavlinView*> Views() const;

private:
    QMdiArea& m_area;
    BrowserWindowHost& m_host;
    WebProfile& m_web;
    int m_untitledCount{0};
};
