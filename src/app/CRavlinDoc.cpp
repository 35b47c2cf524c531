/*
 * Keeps a window's title, announces each SetTitle call by signal, and recognises URL lists by file
 * extension.
 */
#include "app/CRavlinDoc.h"

CRavlinDoc::CRavlinDoc(const QString& title, QObject* parent) : QObject(parent), m_title(title) {}

void CRavlinDoc::SetTitle(const QString& title)
{
    m_title = title;
    emit TitleChanged(title);
}

bool CRavlinDoc::IsUrlListPath(const QString& path)
{
    return path.right(5).toLower() == QStringLiteral(".lhtm");
}
