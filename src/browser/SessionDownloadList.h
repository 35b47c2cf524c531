#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QString>

#include <vector>

class SessionDownload;

// This session's downloads as a table, oldest first: name, size, progress, speed and state.
// It owns the downloads.
class SessionDownloadList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Name,
        Size,
        Progress,
        Speed,
        State,
        ColumnCount
    };

    explicit SessionDownloadList(QObject* parent = nullptr);

    // Takes download into the list, as its last line.
    void Add(SessionDownload* download);
    SessionDownload& At(int row) const { return *m_downloads.at(static_cast<std::size_t>(row)); }
    // The files the running downloads are to become.
    QSet<QString> PathsInFlight() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void ShowChangeOf(const SessionDownload* download);

    std::vector<SessionDownload*> m_downloads;
};
