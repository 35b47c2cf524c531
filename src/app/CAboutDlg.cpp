/*
 * Builds the about box once in its constructor: the logo animation, started at once, beside the
 * title text, with an OK button below that closes the dialog.
 */
#include "app/CAboutDlg.h"

#include "app/CLogoAnimation.h"
#include "app/UiResources.h"
#include "uisupport/StringTable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    LoadUiResources();
    setWindowTitle(QStringLiteral("About Ravlin"));
    auto* animation = new CLogoAnimation(QSize(40, 40), this);
    animation->setObjectName(QStringLiteral("1005"));
    animation->OpenBuiltIn();
    animation->Play();

    auto* text = new QLabel(
        StringTable::ApplicationTitle + QStringLiteral("\n多窗口浏览器与淘宝宝贝下载助手"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    // The animation stays at the top without stretch, and the text takes the spare width.
    row->addWidget(animation, 0, Qt::AlignTop);
    row->addSpacing(12);
    row->addWidget(text, 1);
    // Installed on the dialog itself; the row was made without a parent and belongs to this layout
    // once added.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
