/*
 * Loads Qt's Chinese catalogues and installs them in the application, which does not own them:
 * this object must live as long as the texts are needed.
 */
#include "ChineseQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

ChineseQtTexts::ChineseQtTexts(QCoreApplication& application)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (m_base.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        m_installed = application.installTranslator(&m_base);
    // This catalogue does not affect Installed().
    if (m_webEngine.load(chinese, QStringLiteral("qtwebengine"), QStringLiteral("_"), folder))
        application.installTranslator(&m_webEngine);
}
