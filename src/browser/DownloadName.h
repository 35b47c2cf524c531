#pragma once

#include <QString>

// The name a download is saved under. A server names its file as it likes (a path, a hidden
// name, separators of another platform, a name longer than any file system allows); the file on
// disk gets one plain name in the download folder instead.
namespace DownloadName {

// The engine's suggestion as one plain name: only its last path component, made safe, without
// leading dots (no hidden file) or trailing dots and spaces; "下载" when nothing is left.
QString Plain(const QString& suggested);

// The name with " (number)" before its extension: "a.txt" → "a (1).txt", "a.tar.gz" →
// "a (1).tar.gz", "a" → "a (1)". Number 0 gives the name itself.
QString Numbered(const QString& name, int number);

} // namespace DownloadName
