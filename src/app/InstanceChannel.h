#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include "platform/SocketPeer.h"

class QLocalSocket;

// How a file opened from the desktop reaches the running application: the first instance
// listens on a channel private to the user, and an instance started later with files hands
// them over and ends. The channel lives in a folder only the user can enter, and each end makes
// sure the other belongs to the same user before a path is sent or taken: a socket set up by
// someone else must not swallow the files the user meant to open.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    // name: the socket's path; empty for no channel at all (every start is then on its own).
    // user: the user id both ends must run as.
    explicit InstanceChannel(const QString& name = DefaultName(),
                             long user = SocketPeer::CurrentUser(), QObject* parent = nullptr);

    // In the user's runtime folder, or in a folder of the user's own under the temporary folder;
    // empty when neither is private to the user.
    static QString DefaultName();

    // Hands the paths (made absolute) to the instance listening; false when none answers or the
    // one answering runs as another user.
    bool SendToRunning(const QStringList& paths) const;
    // Starts listening unless another instance already does. False when it does not listen.
    bool Listen();

signals:
    void FilesReceived(const QStringList& paths);

private:
    void AcceptConnection();
    bool IsSameUser(const QLocalSocket& socket) const;

    QString m_name;
    long m_user;
    QLocalServer m_server;
};
