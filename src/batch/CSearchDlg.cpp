/*
 * Asks for a search text and turns it into a marketplace address, which goes out as a signal when
 * the dialog is accepted.
 */
#include "CSearchDlg.h"

#include "platform/MarketSettings.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int TemplateWidth = 186;
constexpr int TemplateHeight = 62;

} // namespace

CSearchDlg::CSearchDlg(const MarketSettings& market, QWidget* parent)
    : TemplateDialog(parent), m_market(market)
{
    setWindowTitle(QStringLiteral("对话"));
    setFixedSize(Units(0, 0, TemplateWidth, TemplateHeight).size());
    m_text = Add(SearchTextEdit, new QLineEdit(this), Units(7, 7, 172, 14));
    auto* search =
        Add(SearchButton, new QPushButton(QStringLiteral("搜索"), this), Units(68, 36, 50, 14));
    // Enter in the text box searches. Cancel gives up auto-default below, so it does not take over
    // as the default button when it has the focus.
    search->setDefault(true);
    auto* cancel =
        Add(CancelButton, new QPushButton(QStringLiteral("取消"), this), Units(129, 36, 50, 14));
    cancel->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &CSearchDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSearchDlg::reject);
}

void CSearchDlg::SetSearchText(const QString& text)
{
    m_text->setText(text);
}

// The address is built from the text as it stands now, in UTF-8, and emitted before the dialog
// closes; reject emits nothing.
void CSearchDlg::accept()
{
    emit SearchRequested(
        QString::fromStdString(m_market.SearchAddress(m_text->text().toStdString())));
    TemplateDialog::accept();
}
