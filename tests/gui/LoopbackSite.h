#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>

#include <filesystem>
#include <functional>

// A web site on 127.0.0.1 that is the web engine's proxy as well: it answers the plain requests
// sent to it for any host by path, and a CONNECT for a host with a TLS handshake of its own under
// that host's certificate, made with openssl when the site starts (no key is kept in the
// sources). Every answer closes its connection.
//
// The engine takes its proxy when the application starts, before the site can be a Qt object: the
// listening socket is opened first (Listen) and handed to the site afterwards.
class LoopbackSite : public QTcpServer
{
public:
    struct Reply
    {
        QByteArray Status = "200 OK";
        QByteArray Headers;
        QByteArray Body;
    };
    // The reply to a request for path with its header lines.
    using Handler = std::function<Reply(const QByteArray& path, const QByteArray& headers)>;

    struct Listening
    {
        int Descriptor{-1};
        std::string Proxy;
    };

    // A socket listening on a free loopback port.
    static Listening Listen()
    {
        const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(descriptor, 16) != 0 ||
            ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return {};
        return {descriptor, "127.0.0.1:" + std::to_string(ntohs(address.sin_port))};
    }

    LoopbackSite(const Listening& listening, Handler handler) : m_handler(std::move(handler))
    {
        setSocketDescriptor(listening.Descriptor);
    }

    // TLS for host: a self-signed certificate made out to name, both an IP address or DNS name.
    bool AddCertificate(const QString& host, const QString& name,
                        const std::filesystem::path& folder)
    {
        const QString stem = QString::fromStdString((folder / host.toStdString()).string());
        const QString kind = name.front().isDigit() ? QStringLiteral("IP") : QStringLiteral("DNS");
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=" + name, "-addext", "subjectAltName=" + kind + ":" + name, "-keyout",
                       stem + ".key", "-out", stem + ".pem"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        QFile key(stem + ".key");
        QFile certificate(stem + ".pem");
        if (!key.open(QIODevice::ReadOnly) || !certificate.open(QIODevice::ReadOnly))
            return false;
        m_identities.insert(host.toLatin1(), {QSslCertificate(certificate.readAll()),
                                              QSslKey(key.readAll(), QSsl::Rsa)});
        return true;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] { Read(*socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_requests.remove(socket);
            socket->deleteLater();
        });
    }

private:
    struct Identity
    {
        QSslCertificate Certificate;
        QSslKey Key;
    };

    void Read(QSslSocket& socket)
    {
        QByteArray& request = m_requests[&socket];
        request += socket.readAll();
        const int end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = request.left(end + 2);
        request.clear();
        const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
        if (line.size() < 3)
            return socket.disconnectFromHost();
        if (line[0] == "CONNECT")
            return Tunnel(socket, line[1].left(line[1].lastIndexOf(':')));
        // A proxy request names the whole address; one inside a tunnel only the path.
        QByteArray path = line[1];
        if (path.startsWith("http://"))
            path = path.mid(path.indexOf('/', 7));
        const Reply reply = m_handler(path, head);
        socket.write(
            "HTTP/1.1 " + reply.Status + "\r\nConnection: close\r\nContent-Type: " +
            "text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(reply.Body.size()) +
            "\r\n" + reply.Headers + "\r\n" + reply.Body);
        socket.disconnectFromHost();
    }

    void Tunnel(QSslSocket& socket, const QByteArray& host)
    {
        const auto identity = m_identities.constFind(host);
        if (identity == m_identities.constEnd())
            return socket.disconnectFromHost();
        socket.write("HTTP/1.1 200 Connection established\r\n\r\n");
        socket.setLocalCertificate(identity->Certificate);
        socket.setPrivateKey(identity->Key);
        socket.startServerEncryption();
    }

    Handler m_handler;
    QHash<QByteArray, Identity> m_identities;
    QHash<QSslSocket*, QByteArray> m_requests;
};
