#pragma once

#include <QByteArray>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>

// An HTTPS server on the loopback interface with a certificate for
// 127.0.0.1 made by openssl when the server starts. Each path answers with
// a fixed status, body and extra header lines.
class HttpsTestServer : public QTcpServer {
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray headers;
    };

    // False when no certificate could be made or no port opened.
    bool start();
    void answer(const QByteArray& path, const Answer& answer) { answers_[path] = answer; }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    const QSslCertificate& certificate() const { return certificate_; }
    int requestCount() const { return requests_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void respond(QIODevice* socket, const QByteArray& request);

    QTemporaryDir dir_;
    QSslCertificate certificate_;
    QSslKey key_;
    QMap<QByteArray, Answer> answers_;
    int requests_ = 0;
};
