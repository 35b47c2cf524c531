/*
 * Asks for a text to find and its replacement and returns both as they were typed, blanks
 * included; checking whether a title can hold them is left to the caller.
 */
#include "PackageReplaceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PackageReplaceDialog::PackageReplaceDialog(int rows, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("替换标题中的文字"));
    auto* what = new QLabel(rows > 0 ? QStringLiteral("在选中的%1个宝贝的标题中替换:").arg(rows)
                                     : QStringLiteral("在所有宝贝的标题中替换:"),
                            this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindText"));
    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("Replacement"));
    m_replacement->setPlaceholderText(QStringLiteral("不填则删除找到的文字"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // The field opens empty and textChanged comes only with a change, so the button has to start
    // disabled.
    ok->setEnabled(false);
    // A single blank counts as a text to find and enables OK. The button is the connection's
    // context, so the lambda's pointer is not used after the button is gone.
    connect(m_find, &QLineEdit::textChanged, ok,
            [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("查找:"), m_find);
    fields->addRow(QStringLiteral("替换为:"), m_replacement);
    auto* page = new QVBoxLayout(this);
    page->addWidget(what);
    page->addLayout(fields);
    page->addWidget(buttons);
    setMinimumWidth(400);
}

QString PackageReplaceDialog::FindText() const
{
    return m_find->text();
}

QString PackageReplaceDialog::Replacement() const
{
    return m_replacement->text();
}
