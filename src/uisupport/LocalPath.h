#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

// File names between the widgets (QString) and the core (bytes in the platform's encoding).
namespace LocalPath {

inline std::string ToBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString FromBytes(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace LocalPath
