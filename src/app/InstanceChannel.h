#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// How a file opened from the desktop reaches the running application: the first instance
// listens on a channel private to the user, and an instance started later with files hands
// them over and ends.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    explicit InstanceChannel(const QString& name = DefaultName(), QObject* parent = nullptr);

    // In the user's runtime folder when there is one, otherwise named after the user.
    static QString DefaultName();

    // Hands the paths (made absolute) to the instance listening; false when none answers.
    bool SendToRunning(const QStringList& paths) const;
    // Starts listening unless another instance already does. False when it does not listen.
    bool Listen();

signals:
    void FilesReceived(const QStringList& paths);

private:
    void AcceptConnection();

    QString m_name;
    QLocalServer m_server;
};
