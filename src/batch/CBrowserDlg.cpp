#include "CBrowserDlg.h"

#include "browser/WebEngineBrowserControl.h"

#include <QWebEngineView>

namespace {

// The template: 443 by 275 units, the browser 432 by 261 of them.
constexpr int TemplateWidth = 443;
constexpr int TemplateHeight = 275;

} // namespace

CBrowserDlg::CBrowserDlg(WebProfile& web, QWidget* parent)
    : TemplateDialog(parent), m_browser(new WebEngineBrowserControl(web, this))
{
    setWindowTitle(QStringLiteral("查看"));
    resize(Units(0, 0, TemplateWidth, TemplateHeight).size());
    Add(BrowserId, static_cast<QWidget*>(m_browser->View()), Units(5, 7, 432, 261));
}

void CBrowserDlg::SetAddress(const QString& address)
{
    m_address =
        address.startsWith(QLatin1String("//")) ? QStringLiteral("http:") + address : address;
}

// The dialog's initialisation: the page loads as the dialog appears.
void CBrowserDlg::showEvent(QShowEvent* event)
{
    TemplateDialog::showEvent(event);
    if (m_navigated)
        return;
    m_navigated = true;
    m_browser->Navigate(m_address);
}
