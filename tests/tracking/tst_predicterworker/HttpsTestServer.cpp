/*
 * Serves prepared answers over TLS on a free loopback port. start() has to succeed first, because
 * it loads the certificate and key that each connection uses. A connection gathers bytes until the
 * request headers are complete, then respond() looks up the path and writes the answer.
 */
#include "HttpsTestServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>

bool HttpsTestServer::start() {
    const QString certPath = dir_.filePath(QStringLiteral("cert.pem"));
    const QString keyPath = dir_.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", keyPath, "-out", certPath});
    // Also false when the openssl program cannot be started.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        return false;
    }
    QFile cert(certPath);
    QFile key(keyPath);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        return false;
    }
    certificate_ = QSslCertificate(cert.readAll());
    key_ = QSslKey(key.readAll(), QSsl::Ec);
    // No port is given, so the system picks a free one and hostAndPort() reports it.
    return !certificate_.isNull() && !key_.isNull() && listen(QHostAddress::LocalHost);
}

void HttpsTestServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    // Shared by both handlers and deleted when the socket disconnects.
    auto* request = new QByteArray;
    connect(socket, &QSslSocket::readyRead, this, [this, socket, request] {
        request->append(socket->readAll());
        // A request may arrive in pieces; the blank line marks the end of its headers.
        if (request->contains("\r\n\r\n")) {
            respond(socket, *request);
            request->clear();
        }
    });
    connect(socket, &QSslSocket::disconnected, this, [socket, request] {
        delete request;
        socket->deleteLater();
    });
    socket->startServerEncryption();
}

void HttpsTestServer::respond(QIODevice* socket, const QByteArray& request) {
    ++requests_;
    // "GET /a HTTP/1.1" gives "/a".
    const QByteArray path = request.split(' ').value(1);
    const Answer answer = answers_.value(path, Answer{404, "not found", {}});
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
    response += "Content-Type: text/plain\r\nConnection: close\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    response += answer.headers + "\r\n" + answer.body;
    socket->write(response);
    auto* ssl = static_cast<QSslSocket*>(socket);
    connect(ssl, &QSslSocket::encryptedBytesWritten, ssl, [ssl] {
        // A large body leaves in several writes, so the connection closes only once both buffers
        // are empty.
        if (ssl->bytesToWrite() == 0 && ssl->encryptedBytesToWrite() == 0) {
            ssl->disconnectFromHost();
        }
    });
}
