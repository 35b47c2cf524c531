#pragma once

#include "uisupport/TemplateDialog.h"

class WebEngineBrowserControl;
class WebProfile;

// The view dialog (template 182, "查看"): one page, an item of a list, in a browser that fills the
// dialog and shares the browser's profile and cookies. Closed with its close box or Esc.
class CBrowserDlg : public TemplateDialog
{
    Q_OBJECT

public:
    static constexpr int TemplateId = 182;
    static constexpr int BrowserId = 1021;

    CBrowserDlg(WebProfile& web, QWidget* parent = nullptr);

    // The address shown when the dialog opens. A list entry read back from its file has no
    // scheme ("//…"); "http:" goes before it, since the browser cannot load it otherwise.
    void SetAddress(const QString& address);
    const QString& Address() const { return m_address; }

    WebEngineBrowserControl& Browser() const { return *m_browser; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    WebEngineBrowserControl* m_browser;
    QString m_address;
    bool m_navigated{false};
};
