/*
 * Passes file paths from a newly started instance to the one already running, over a local socket.
 * A sender connects, checks the peer's user id, writes one UTF-8 path per line and disconnects.
 * The receiver makes the same check, lets the data collect until the disconnect and then emits
 * FilesReceived. Listen starts with an empty send, which serves as the test for a running
 * instance.
 */
#include "app/InstanceChannel.h"

#include "platform/PrivateFolder.h"
#include "uisupport/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace {

// Applies to each wait separately: connecting, writing and disconnecting can together hold
// SendToRunning for up to 6 seconds.
constexpr int AnswerWaitMs = 2000;
// Far more than any list of paths; a peer sending more is not another instance of ours.
constexpr qint64 LargestMessage = 1 << 20;

} // namespace

InstanceChannel::InstanceChannel(const QString& name, long user, QObject* parent)
    : QObject(parent), m_name(name), m_user(user)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceChannel::AcceptConnection);
}

QString InstanceChannel::DefaultName()
{
    const std::string folder =
        PrivateFolder::Find(LocalPath::ToBytes(qEnvironmentVariable("XDG_RUNTIME_DIR")),
                            LocalPath::ToBytes(QDir::tempPath()));
    if (folder.empty())
        return QString();
    return LocalPath::FromBytes(folder) + QStringLiteral("/kelvo-instance");
}

bool InstanceChannel::IsSameUser(const QLocalSocket& socket) const
{
    return SocketPeer::UserOf(socket.socketDescriptor()) == m_user;
}

bool InstanceChannel::SendToRunning(const QStringList& paths) const
{
    if (m_name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(AnswerWaitMs))
        return false;
    if (!IsSameUser(socket)) {
        socket.abort();
        return false;
    }
    // Paths are made absolute on this side because the receiver may have another working
    // directory.
    QByteArray message;
    for (const QString& path : paths)
        message += QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    socket.write(message);
    // With nothing left to write the wait returns false, so an empty buffer counts as sent; the
    // empty list from Listen relies on this.
    const bool sent = socket.waitForBytesWritten(AnswerWaitMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    // Lets pending bytes go out before the socket object is destroyed on return.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(AnswerWaitMs);
    return sent;
}

bool InstanceChannel::Listen()
{
    if (m_name.isEmpty() || SendToRunning({}))
        return false;
    // Nobody answers: what is left under the name belongs to an instance that has ended.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void InstanceChannel::AcceptConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!IsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Nothing is read before the disconnect, so bytesAvailable is the size of the whole
        // message so far.
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            if (socket->bytesAvailable() > LargestMessage)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // The disconnect marks the end of the message. Two paths a and b arrive as two ended
            // lines and split into a, b and an empty piece, which is skipped; an empty send yields
            // no paths and no signal.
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
