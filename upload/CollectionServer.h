#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

// The collection server's REST interface: the two requests and the reading
// of their replies. Credentials go only into request headers, never into
// a log line.
class CollectionServer {
public:
    // Most packets per bulk upload.
    static constexpr int kBatchSize = 20;

    CollectionServer(const QUrl& baseUrl, const QSslConfiguration& sslConfiguration);

    // Credentials are sent only over TLS.
    bool isSecure() const { return baseUrl_.scheme() == QLatin1String("https"); }
    // POST "tokens" with Basic authorisation and an empty body.
    QNetworkRequest loginRequest(const QString& username, const QString& password) const;
    // POST "packets/bulk" with the bearer token; the body is the queue's JSON.
    QNetworkRequest uploadRequest(const QString& token) const;

    // The "token" of a login reply; false (after the warnings) when absent.
    static bool parseToken(const QByteArray& body, QString& token);
    // The "results" of an upload reply; false (after the warnings) when absent.
    static bool parseResults(const QByteArray& body, QJsonArray& results);

private:
    QNetworkRequest jsonPost(const QString& path, const QByteArray& authorization) const;
    // The reply's object when it holds key; warns and returns false otherwise.
    static bool objectWith(const QByteArray& body, const QString& key, QJsonObject& object);

    QUrl baseUrl_;
    QSslConfiguration sslConfiguration_;
};
