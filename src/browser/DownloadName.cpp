#include "browser/DownloadName.h"

#include "platform/SafeFileName.h"

namespace {

const QString NoName = QStringLiteral("下载");

QString LastPathComponent(const QString& path)
{
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1);
}

QString TrimmedOfDotsAndSpaces(QString name)
{
    qsizetype first = 0;
    while (first < name.size() && (name.at(first) == QLatin1Char('.') || name.at(first).isSpace()))
        ++first;
    qsizetype end = name.size();
    while (end > first && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1).isSpace()))
        --end;
    return name.mid(first, end - first);
}

// Where the extension starts, a double one (".tar.gz") taken whole; the name's size when it
// has none.
qsizetype ExtensionStart(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name.size();
    const qsizetype innerDot = name.lastIndexOf(QLatin1Char('.'), dot - 1);
    if (innerDot > 0 &&
        name.mid(innerDot, dot - innerDot).compare(QLatin1String(".tar"), Qt::CaseInsensitive) == 0)
        return innerDot;
    return dot;
}

} // namespace

QString DownloadName::Plain(const QString& suggested)
{
    // Trimmed first, so that a name of dots is no name at all, and again after the cut to length.
    const QString last = TrimmedOfDotsAndSpaces(LastPathComponent(suggested));
    const QByteArray component =
        QByteArray::fromStdString(SafeFileName::Utf8Component(last.toUtf8().toStdString()));
    const QString name = TrimmedOfDotsAndSpaces(QString::fromUtf8(component));
    return name.isEmpty() ? NoName : name;
}

QString DownloadName::Numbered(const QString& name, int number)
{
    if (number == 0)
        return name;
    const qsizetype extension = ExtensionStart(name);
    return name.left(extension) + QStringLiteral(" (%1)").arg(number) + name.mid(extension);
}
