#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// Pages served over HTTP on 127.0.0.1 by the test's own event loop, each with the head lines a
// test gives it. A page may stall: its head and the first part of its body go out, the rest never
// does, and the connection stays open until the server ends.
class LoopbackPages : public QTcpServer
{
public:
    enum class Ending
    {
        Whole,
        Stalls,
    };

    struct Page
    {
        QByteArray Head; // header lines, each ending in "\r\n", without Content-Length
        QByteArray Body;
        Ending End{Ending::Whole};
        qsizetype PartSent{0}; // bytes of the body sent before it stalls
    };

    LoopbackPages() { listen(QHostAddress::LocalHost); }
    ~LoopbackPages() override
    {
        for (const QPointer<QTcpSocket>& socket : m_stalled) {
            if (socket)
                socket->abort();
        }
    }

    QString Address(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    void Serve(const QByteArray& path, Page page) { m_pages.insert(path, std::move(page)); }

    // The paths asked for, oldest first.
    const QStringList& Requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(*socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }

private:
    void Answer(QTcpSocket& socket)
    {
        QByteArray& request = m_pending[&socket];
        request += socket.readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        m_pending.remove(&socket);
        m_requests.append(QString::fromLatin1(path));
        const auto found = m_pages.constFind(path);
        if (found == m_pages.constEnd()) {
            socket.write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket.disconnectFromHost();
            return;
        }
        const Page& page = *found;
        socket.write("HTTP/1.1 200 OK\r\n" + page.Head + "Content-Length: " +
                     QByteArray::number(page.Body.size()) + "\r\nConnection: close\r\n\r\n");
        if (page.End == Ending::Stalls) {
            socket.write(page.Body.left(page.PartSent));
            m_stalled.append(&socket);
            return;
        }
        socket.write(page.Body);
        socket.disconnectFromHost();
    }

    QMap<QByteArray, Page> m_pages;
    QMap<QTcpSocket*, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_stalled;
    QStringList m_requests;
};
