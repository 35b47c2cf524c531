/*
 * Presents the session's downloads to a view as a read-only table of text, one row for each.
 * Nothing is cached: data asks the download for its current values each time, and a download's
 * Changed signal is turned into dataChanged for its row. Rows are only ever appended, so a
 * download keeps its row number for the life of the list.
 */
#include "browser/SessionDownloadList.h"

#include "browser/SessionDownload.h"

#include <QLocale>

#include <algorithm>

namespace {

// In Chinese whatever the desktop's language, as the rest of the window.
QString SizeText(qint64 bytes)
{
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    // One decimal, in steps of 1024: 1536 bytes are shown as 1.5 kB.
    return chinese.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString SizeOf(const SessionDownload& download)
{
    const qint64 total = download.TotalBytes();
    // While the total is unknown (-1), the size shown is what has arrived so far, and it grows
    // with the download.
    return SizeText(total >= 0 ? total : download.ReceivedBytes());
}

QString ProgressOf(const SessionDownload& download)
{
    // Finished is tested first, since a download can finish without its total ever being known.
    if (download.State() == DownloadState::Finished)
        return QStringLiteral("100%");
    const qint64 total = download.TotalBytes();
    // Covers the unknown total of -1 and also keeps a total of 0 out of the division below.
    if (total <= 0)
        return QStringLiteral("-");
    // Multiplied before dividing, because whole-number division would otherwise give 0 until the
    // end. The result is rounded down: 999 of 1000 bytes are 99%.
    return QStringLiteral("%1%").arg(download.ReceivedBytes() * 100 / total);
}

QString SpeedOf(const SessionDownload& download)
{
    // An ended download has a speed of 0; the cell is left blank instead.
    if (download.State() != DownloadState::Running)
        return QString();
    return SizeText(download.BytesPerSecond()) + QStringLiteral("/s");
}

QString StateText(DownloadState state)
{
    switch (state) {
    case DownloadState::Running:
        return QStringLiteral("正在下载");
    case DownloadState::Finished:
        return QStringLiteral("已完成");
    case DownloadState::Cancelled:
        return QStringLiteral("已取消");
    case DownloadState::Failed:
        return QStringLiteral("失败");
    }
    return QString();
}

QString Text(const SessionDownload& download, int column)
{
    switch (column) {
    case SessionDownloadList::Name:
        return download.Name();
    case SessionDownloadList::Size:
        return SizeOf(download);
    case SessionDownloadList::Progress:
        return ProgressOf(download);
    case SessionDownloadList::Speed:
        return SpeedOf(download);
    case SessionDownloadList::State:
        return StateText(download.State());
    default:
        return QString();
    }
}

// Indexed by Column, so the order here must follow the enum's.
const QString Headers[SessionDownloadList::ColumnCount] = {
    QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("进度"),
    QStringLiteral("速度"), QStringLiteral("状态"),
};

} // namespace

SessionDownloadList::SessionDownloadList(QObject* parent) : QAbstractTableModel(parent) {}

void SessionDownloadList::Add(SessionDownload* download)
{
    const int row = static_cast<int>(m_downloads.size());
    // The view must be told of the row before the vector grows, and the number of the new row is
    // the old size: with 3 downloads, row 3 is added.
    beginInsertRows(QModelIndex(), row, row);
    download->setParent(this);
    m_downloads.push_back(download);
    endInsertRows();
    // Connected after the insertion, so that ShowChangeOf finds the download in the vector.
    connect(download, &SessionDownload::Changed, this,
            [this, download] { ShowChangeOf(download); });
}

QSet<QString> SessionDownloadList::PathsInFlight() const
{
    QSet<QString> paths;
    // Ended downloads are left out: a finished file is found on disk, and the name of a cancelled
    // or failed one is free again.
    for (const SessionDownload* download : m_downloads) {
        if (download->State() == DownloadState::Running)
            paths.insert(download->TargetPath());
    }
    return paths;
}

void SessionDownloadList::ShowChangeOf(const SessionDownload* download)
{
    const auto found = std::find(m_downloads.begin(), m_downloads.end(), download);
    const int row = static_cast<int>(found - m_downloads.begin());
    // The whole row is reported, since Changed does not say which value changed and one change can
    // touch several columns.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int SessionDownloadList::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below its cells, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(m_downloads.size());
}

int SessionDownloadList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SessionDownloadList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return Text(At(index.row()), index.column());
}

QVariant SessionDownloadList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return QVariant();
    return Headers[section];
}
