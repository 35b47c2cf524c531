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

// The text goes into the address as it is, and the browser encodes spaces and Chinese when it
// loads the address. Only the characters that would end the query or change what it says are
// written encoded here: a title holding "&" or "#" would otherwise search only what comes before
// it, a "+" would become a space, and "%" followed by two digits a different character.
void CSearchDlg::accept()
{
    QString query = m_text->text();
    query.replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char('&'), QStringLiteral("%26"))
        .replace(QLatin1Char('#'), QStringLiteral("%23"))
        .replace(QLatin1Char('+'), QStringLiteral("%2B"));
    emit SearchRequested(QStringLiteral("http://") + QString::fromStdString(m_market.SearchHost) +
                         QStringLiteral("/search?q=") + query);
    TemplateDialog::accept();
}
