/*
 * Serves fixed answers over TLS on loopback. start() has to succeed first, as it makes the
 * certificate and key that each connection uses. Incoming bytes collect per socket until
 * takeRequest() can cut off a whole request, which respond() records and answers by its path.
 */
#include "tests/support/HttpsTestServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>

bool HttpsTestServer::start() {
    const QString certPath = dir_.filePath(QStringLiteral("cert.pem"));
    const QString keyPath = dir_.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // With -nodes the key file has no passphrase, so it can be read back directly. Clients match
    // the address they connect to against subjectAltName.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", keyPath, "-out", certPath});
    // Also false when openssl cannot be started or takes longer than 30 seconds.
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
    // Listening comes last, so no client can connect before the certificate is loaded. The system
    // picks the port.
    return !certificate_.isNull() && !key_.isNull() && listen(QHostAddress::LocalHost);
}

QSslConfiguration HttpsTestServer::trustingConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The certificate is self-signed and therefore its own authority. Before start() there is none
    // to add.
    configuration.addCaCertificate(certificate_);
    return configuration;
}

void HttpsTestServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Certificate and key have to be set before the handshake starts below.
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        received_[socket].append(socket->readAll());
        Request request;
        // Looked up again after each answer, which may close the connection.
        while (takeRequest(received_[socket], request)) {
            respond(socket, request);
        }
    });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        received_.remove(socket);
        // The socket is still emitting this signal, so it may only be deleted later.
        socket->deleteLater();
    });
    socket->startServerEncryption();
}

bool HttpsTestServer::takeRequest(QByteArray& received, Request& request) {
    const int headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    // Filled in even if the body is still incomplete and false is returned; the head is then
    // parsed again when more bytes arrive.
    request = Request{start.value(0), start.value(1), {}, {}};
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
    }
    // A missing length counts as 0. With the blank line found at 60 and a length of 5, the request
    // takes 60 + 4 + 5 = 69 bytes, and whatever follows stays for the next call.
    const int bodyLength = request.headers.value("content-length").toInt();
    if (received.size() < headEnd + 4 + bodyLength) {
        return false;
    }
    request.body = received.mid(headEnd + 4, bodyLength);
    received.remove(0, headEnd + 4 + bodyLength);
    return true;
}

void HttpsTestServer::respond(QSslSocket* socket, const Request& request) {
    // Recorded and signalled before the answer is looked up, so silent, refused and unknown paths
    // count too.
    requests_.append(request);
    emit requestReceived();
    const Answer answer = answers_.value(request.path, Answer{404, "not found", {}, Behaviour::Reply});
    if (answer.behaviour == Behaviour::Silent) {
        return;
    }
    if (answer.behaviour == Behaviour::HangUp) {
        socket->disconnectFromHost();
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
    response += "Content-Type: text/plain\r\nConnection: close\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    // Extra header lines have to bring their own line ends; the one added here is the blank line
    // before the body.
    response += answer.headers + "\r\n" + answer.body;
    socket->write(response);
    connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket] {
        // The signal can come several times for one response. Closing waits until both the plain
        // and the encrypted buffer are empty.
        if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0) {
            socket->disconnectFromHost();
        }
    });
}
