#pragma once

#include <QTranslator>

class QCoreApplication;

// Qt's own texts in Chinese, as the system speaks on its own platform whatever the desktop's
// language: the standard buttons of message boxes (是, 否, 确定, 取消), file dialogs, and the web
// view's context menu. They come from Qt's translations (Debian's qt6-translations-l10n); without
// them the texts stay as Qt has them.
class ChineseQtTexts
{
public:
    explicit ChineseQtTexts(QCoreApplication& application);

    // Whether Qt's widget texts were found and installed.
    bool Installed() const { return m_installed; }

private:
    QTranslator m_base;
    QTranslator m_webEngine;
    bool m_installed{false};
};
