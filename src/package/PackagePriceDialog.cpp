/*
 * Offers two ways to set prices, a percentage of each row's price or one fixed price, and turns
 * the choice into a PriceChange. Both fields stay open for input, and editing one checks its radio
 * button, so the checked button alone decides which field Change() reads. EnableOk() judges the
 * same choice whenever the fixed way is toggled or its text changes.
 */
#include "PackagePriceDialog.h"

#include "PriceMarkup.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A price as the listing tool takes it: yuan with at most two decimals.
const QRegularExpression PricePattern(QStringLiteral("[0-9]{1,9}(\\.[0-9]{1,2})?"));
constexpr int UnchangedPercent = 100;

} // namespace

PackagePriceDialog::PackagePriceDialog(int rows, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("修改价格"));
    auto* what = new QLabel(QStringLiteral("选中的%1个宝贝的价格改为:").arg(rows), this);

    m_byPercent = new QRadioButton(QStringLiteral("原价的"), this);
    m_byPercent->setObjectName(QStringLiteral("ByPercent"));
    m_byPercent->setChecked(true);
    m_percent = new QSpinBox(this);
    m_percent->setObjectName(QStringLiteral("Percent"));
    m_percent->setRange(PriceMarkup::LowestPercent, PriceMarkup::HighestPercent);
    m_percent->setValue(UnchangedPercent);
    m_percent->setSuffix(QStringLiteral(" %"));

    m_fixed = new QRadioButton(QStringLiteral("统一价格"), this);
    m_fixed->setObjectName(QStringLiteral("FixedPrice"));
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("Price"));
    // The validator keeps out letters and a third decimal but lets unfinished input such as "59."
    // stand; EnableOk() deals with that.
    m_price->setValidator(new QRegularExpressionValidator(PricePattern, m_price));
    m_price->setPlaceholderText(QStringLiteral("59.90"));
    auto* yuan = new QLabel(QStringLiteral("元"), this);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Radio buttons with the same parent exclude each other, so this one's signal tells of a
    // switch in either direction.
    connect(m_fixed, &QRadioButton::toggled, this, &PackagePriceDialog::EnableOk);
    connect(m_price, &QLineEdit::textChanged, this, &PackagePriceDialog::EnableOk);
    // Typing in a field chooses its way.
    connect(m_percent, &QSpinBox::valueChanged, m_byPercent,
            [this] { m_byPercent->setChecked(true); });
    // textEdited comes from the user's typing, not from setText(), so filling the field from code
    // would not switch the way.
    connect(m_price, &QLineEdit::textEdited, m_fixed, [this] { m_fixed->setChecked(true); });

    auto* ways = new QGridLayout;
    ways->addWidget(m_byPercent, 0, 0);
    ways->addWidget(m_percent, 0, 1);
    ways->addWidget(m_fixed, 1, 0);
    ways->addWidget(m_price, 1, 1);
    ways->addWidget(yuan, 1, 2);
    ways->setColumnStretch(1, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(what);
    page->addLayout(ways);
    page->addWidget(m_buttons);
    setMinimumWidth(320);
    EnableOk();
}

PriceChange PackagePriceDialog::Change() const
{
    return m_fixed->isChecked() ? PriceChange::To(m_price->text().toStdString())
                                : PriceChange::ByPercent(m_percent->value());
}

void PackagePriceDialog::EnableOk()
{
    // A percentage needs no check, since the spin box keeps it in range. A fixed price must match
    // the whole pattern: "59." leaves OK off, "59.9" turns it on.
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_fixed->isChecked() || m_price->hasAcceptableInput());
}
