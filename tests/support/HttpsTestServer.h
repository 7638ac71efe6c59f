#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

class QSslSocket;

// An HTTPS server on the loopback interface with a certificate for
// 127.0.0.1 made by openssl when the server starts. Each path answers with
// a fixed status, body and extra header lines; every request is recorded.
class HttpsTestServer : public QTcpServer {
    Q_OBJECT

public:
    enum class Behaviour {
        Reply,
        // Reads the request and never answers it.
        Silent,
        // Closes the connection instead of answering.
        HangUp,
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray headers;
        Behaviour behaviour = Behaviour::Reply;
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    // False when no certificate could be made or no port opened.
    bool start();
    void answer(const QByteArray& path, const Answer& answer) { answers_[path] = answer; }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    // https://127.0.0.1:<port> followed by path.
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("https://") + hostAndPort() + path); }
    const QSslCertificate& certificate() const { return certificate_; }
    // The default TLS settings plus this server's certificate as a trusted
    // authority; verification stays on.
    QSslConfiguration trustingConfiguration() const;
    int requestCount() const { return requests_.size(); }
    const QList<Request>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Takes one complete request off the front of received, if there is one.
    static bool takeRequest(QByteArray& received, Request& request);
    void respond(QSslSocket* socket, const Request& request);

    QTemporaryDir dir_;
    QSslCertificate certificate_;
    QSslKey key_;
    QMap<QByteArray, Answer> answers_;
    QList<Request> requests_;
    // What each open connection has sent and no request has taken yet. The
    // sockets are the server's children: those still open when the server
    // goes are deleted with it, their buffers with this map.
    QHash<QSslSocket*, QByteArray> received_;
};
