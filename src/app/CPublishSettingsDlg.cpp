/*
 * Shows the options page in a dialog, lets its validity signal switch the save button, and on
 * saving moves the values from the page to the caller's settings and then to the file.
 */
#include "app/CPublishSettingsDlg.h"

#include "app/CPublishOptionsPage.h"
#include "extract/PublishSettingsFile.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPublishSettingsDlg::CPublishSettingsDlg(PublishSettings& settings, const QString& filePath,
                                         QWidget* parent)
    : QDialog(parent), m_settings(settings), m_filePath(filePath), m_tabs(new QTabWidget(this)),
      m_page(new CPublishOptionsPage)
{
    setWindowTitle(QStringLiteral("设置"));
    m_tabs->setObjectName(QStringLiteral("1019"));
    m_tabs->addTab(m_page, QStringLiteral("发布设置"));
    m_page->ShowSettings(m_settings);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    QPushButton* quit = buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole);
    save->setObjectName(QStringLiteral("IDOK"));
    quit->setObjectName(QStringLiteral("IDCANCEL"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &CPublishSettingsDlg::Save);
    // A wrong entry is noted beside it and cannot be saved until it is mended.
    save->setEnabled(m_page->EntriesValid());
    // ShowSettings ran before this connection, so its signals never reached the button; the direct
    // call above sets the first state.
    connect(m_page, &CPublishOptionsPage::EntriesChecked, save, &QPushButton::setEnabled);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void CPublishSettingsDlg::Save()
{
    // Save() is public and can be called without the button, so the disabled button alone would
    // not keep wrong entries out.
    if (!m_page->EntriesValid())
        return;
    m_settings[PublishSettings::Unused1].clear();
    m_page->StoreSettings(m_settings);
    // Only a return value of 1 counts as written.
    m_saved = SavePublishSettings(QFile::encodeName(m_filePath).toStdString(), m_settings) == 1;
    accept();
}
