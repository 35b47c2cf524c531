#pragma once

#include "browser/DownloadPlace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWebEngineDownloadRequest;

enum class DownloadState
{
    Running,
    Finished,
    Cancelled,
    Failed,
};

// One download of the session, from the moment it is accepted to its end. The engine writes it
// into a hidden partial file beside its target, which becomes the target only once it is
// complete: a file under the target's name is always whole, and a download cancelled or failed
// leaves nothing behind.
class SessionDownload : public QObject
{
    Q_OBJECT

public:
    // Accepts request into target.
    SessionDownload(QWebEngineDownloadRequest& request, DownloadPlace::Target target,
                    QObject* parent = nullptr);
    // A download still running when the session ends is cancelled, and its partial file goes.
    ~SessionDownload() override;

    // The file's name, and its folder; the file is there once the download finished.
    QString Name() const;
    QString Folder() const;
    const QString& TargetPath() const { return m_target.Path; }
    DownloadState State() const { return m_state; }
    qint64 ReceivedBytes() const { return m_receivedBytes; }
    // -1 while the server has not said.
    qint64 TotalBytes() const { return m_totalBytes; }
    qint64 BytesPerSecond() const { return m_bytesPerSecond; }

    void Cancel();

signals:
    // Bytes came, the size became known, or the state changed.
    void Changed();
    // The download left Running.
    void Ended();

private:
    void TakeProgress();
    void FollowEngine();
    void TakeFinishedFile();
    bool MoveIntoPlace();
    void RemovePartialFiles() const;
    void End(DownloadState state);
    void SampleSpeed();

    QPointer<QWebEngineDownloadRequest> m_request;
    DownloadPlace::Target m_target;
    QString m_requestedName;
    QString m_partialName;
    DownloadState m_state{DownloadState::Running};
    qint64 m_receivedBytes{0};
    qint64 m_totalBytes{-1};
    QTimer m_speedTicks;
    QElapsedTimer m_sinceSample;
    qint64 m_sampledBytes{0};
    qint64 m_bytesPerSecond{0};
};
