#include "app/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace {

constexpr int AnswerWaitMs = 2000;
// Far more than any list of paths; a peer sending more is not another instance of ours.
constexpr qint64 LargestMessage = 1 << 20;

} // namespace

InstanceChannel::InstanceChannel(const QString& name, QObject* parent)
    : QObject(parent), m_name(name)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceChannel::AcceptConnection);
}

QString InstanceChannel::DefaultName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/kelvo-instance");
    return QStringLiteral("kelvo-instance-") + qEnvironmentVariable("USER", QStringLiteral("user"));
}

bool InstanceChannel::SendToRunning(const QStringList& paths) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    QByteArray message;
    for (const QString& path : paths)
        message += QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    socket.write(message);
    const bool sent = socket.waitForBytesWritten(AnswerWaitMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(AnswerWaitMs);
    return sent;
}

bool InstanceChannel::Listen()
{
    if (SendToRunning({}))
        return false;
    // Nobody answers: what is left under the name belongs to an instance that has ended.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void InstanceChannel::AcceptConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            if (socket->bytesAvailable() > LargestMessage)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            const QList<QByteArray> lines = socket->readAll().split('\n');
            socket->deleteLater();
            QStringList paths;
            for (const QByteArray& line : lines) {
                if (!line.isEmpty())
                    paths.append(QString::fromUtf8(line));
            }
            if (!paths.isEmpty())
                emit FilesReceived(paths);
        });
    }
}
