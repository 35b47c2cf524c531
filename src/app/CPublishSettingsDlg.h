#pragma once

#include "extract/PublishSettings.h"

#include <QDialog>
#include <QString>

class CPublishOptionsPage;
class QTabWidget;

// Dialog 150 "设置": the publishing settings on the tab "发布设置". "保存" takes the controls'
// values into the settings and writes the settings file; "退出" leaves both untouched.
class CPublishSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    CPublishSettingsDlg(PublishSettings& settings, const QString& filePath,
                        QWidget* parent = nullptr);

    CPublishOptionsPage* Page() const { return m_page; }
    // After "保存": whether the file was written. The dialog closes either way and the settings
    // keep the new values, so the caller can tell the user the file was not written.
    bool Saved() const { return m_saved; }

    // Does nothing while an entry of the page cannot be saved.
    void Save();

private:
    PublishSettings& m_settings;
    QString m_filePath;
    QTabWidget* m_tabs;
    CPublishOptionsPage* m_page;
    bool m_saved{false};
};
