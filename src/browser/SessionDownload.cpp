#include "browser/SessionDownload.h"

#include "uisupport/LocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>

#include <filesystem>
#include <system_error>

namespace {

constexpr int SpeedSampleMs = 1000;
// Tries at a free name when other files took the target's name while the download ran.
constexpr int MoveAttempts = 3;

QString PartialNameFor(const QString& targetPath)
{
    return QLatin1Char('.') + QFileInfo(targetPath).fileName() + QStringLiteral(".part");
}

} // namespace

SessionDownload::SessionDownload(QWebEngineDownloadRequest& request, DownloadPlace::Target target,
                                 QObject* parent)
    : QObject(parent), m_request(&request), m_target(std::move(target)),
      m_requestedName(QFileInfo(m_target.Path).fileName()),
      m_partialName(PartialNameFor(m_target.Path))
{
    QDir().mkpath(Folder());
    request.setDownloadDirectory(Folder());
    request.setDownloadFileName(m_partialName);
    connect(&request, &QWebEngineDownloadRequest::stateChanged, this,
            &SessionDownload::FollowEngine);
    connect(&request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &SessionDownload::TakeProgress);
    connect(&request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            &SessionDownload::TakeProgress);
    m_speedTicks.setInterval(SpeedSampleMs);
    connect(&m_speedTicks, &QTimer::timeout, this, &SessionDownload::SampleSpeed);
    m_speedTicks.start();
    m_sinceSample.start();
    request.accept();
}

SessionDownload::~SessionDownload()
{
    if (m_state != DownloadState::Running || !m_request)
        return;
    m_request->disconnect(this);
    m_request->cancel();
    RemovePartialFiles();
}

QString SessionDownload::Name() const
{
    return QFileInfo(m_target.Path).fileName();
}

QString SessionDownload::Folder() const
{
    return QFileInfo(m_target.Path).absolutePath();
}

void SessionDownload::Cancel()
{
    if (m_state == DownloadState::Running && m_request)
        m_request->cancel();
}

void SessionDownload::TakeProgress()
{
    m_receivedBytes = m_request->receivedBytes();
    m_totalBytes = m_request->totalBytes() > 0 ? m_request->totalBytes() : -1;
    emit Changed();
}

void SessionDownload::FollowEngine()
{
    if (m_state != DownloadState::Running || !m_request)
        return;
    switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        TakeProgress();
        TakeFinishedFile();
        break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        RemovePartialFiles();
        End(DownloadState::Cancelled);
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        // The engine keeps an interrupted download to resume it; this one is over, and what the
        // engine kept of it goes. Its cancellation is reported once more, to a download ended.
        m_state = DownloadState::Failed;
        m_request->cancel();
        RemovePartialFiles();
        End(DownloadState::Failed);
        break;
    default:
        emit Changed();
        break;
    }
}

void SessionDownload::TakeFinishedFile()
{
    if (MoveIntoPlace()) {
        End(DownloadState::Finished);
        return;
    }
    RemovePartialFiles();
    End(DownloadState::Failed);
}

// A file that is there keeps its name unless the seller chose to replace it: then the whole
// file takes its place in one step.
bool SessionDownload::MoveIntoPlace()
{
    const QString partial = QDir(Folder()).filePath(m_partialName);
    if (m_target.ReplacesFile) {
        std::error_code error;
        std::filesystem::rename(LocalPath::ToBytes(partial), LocalPath::ToBytes(m_target.Path),
                                error);
        return !error;
    }
    for (int attempt = 0; attempt < MoveAttempts; ++attempt) {
        if (QFile::rename(partial, m_target.Path))
            return true;
        m_target.Path = DownloadPlace::FreePath(Folder(), m_requestedName);
    }
    return false;
}

// The partial file, and whatever the engine keeps beside it under a longer name while it writes.
void SessionDownload::RemovePartialFiles() const
{
    QDir folder(Folder());
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.startsWith(m_partialName))
            folder.remove(entry);
    }
}

void SessionDownload::End(DownloadState state)
{
    m_state = state;
    m_speedTicks.stop();
    m_bytesPerSecond = 0;
    emit Changed();
    emit Ended();
}

void SessionDownload::SampleSpeed()
{
    const qint64 elapsedMs = m_sinceSample.restart();
    if (elapsedMs > 0)
        m_bytesPerSecond = (m_receivedBytes - m_sampledBytes) * 1000 / elapsedMs;
    m_sampledBytes = m_receivedBytes;
    emit Changed();
}
