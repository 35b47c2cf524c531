#pragma once

#include <QByteArray>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QString>
#include <QUrl>

#include <string>

// File names between the widgets (QString) and the core (bytes in the platform's encoding), and
// folders shown to the seller.
namespace LocalPath {

inline std::string ToBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString FromBytes(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Shows the folder in the desktop's file manager.
inline void OpenFolder(const std::string& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(FromBytes(path)).absolutePath()));
}

} // namespace LocalPath
