/*
 * Builds the two POST requests for the collection server and picks the wanted value out of its
 * JSON replies. Nothing is sent here: the caller posts the request and hands the reply body to the
 * matching parse function. The token read from the login reply is what uploadRequest() needs.
 */
#include "upload/CollectionServer.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

CollectionServer::CollectionServer(const QUrl& baseUrl, const QSslConfiguration& sslConfiguration)
    : baseUrl_(baseUrl), sslConfiguration_(sslConfiguration) {}

QNetworkRequest CollectionServer::loginRequest(const QString& username, const QString& password) const {
    // Basic authorisation splits the decoded text at the first colon, so a username must not
    // contain one.
    const QByteArray credentials = (username + QLatin1Char(':') + password).toLocal8Bit().toBase64();
    return jsonPost(QStringLiteral("tokens"), "Basic " + credentials);
}

QNetworkRequest CollectionServer::uploadRequest(const QString& token) const {
    return jsonPost(QStringLiteral("packets/bulk"), "Bearer " + token.toUtf8());
}

QNetworkRequest CollectionServer::jsonPost(const QString& path, const QByteArray& authorization) const {
    // resolved() replaces what follows the last slash of the base path: "/api/" gives
    // "/api/tokens", while "/api" would give "/tokens".
    QNetworkRequest request(baseUrl_.resolved(QUrl(path)));
    request.setSslConfiguration(sslConfiguration_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", authorization);
    return request;
}

bool CollectionServer::parseToken(const QByteArray& body, QString& token) {
    QJsonObject object;
    if (!objectWith(body, QStringLiteral("token"), object)) {
        return false;
    }
    // A token that is not a JSON string comes out empty, still with true; on false the caller's
    // token is left unchanged.
    token = object.value(QStringLiteral("token")).toString();
    return true;
}

bool CollectionServer::parseResults(const QByteArray& body, QJsonArray& results) {
    QJsonObject object;
    if (!objectWith(body, QStringLiteral("results"), object)) {
        return false;
    }
    results = object.value(QStringLiteral("results")).toArray();
    return true;
}

bool CollectionServer::objectWith(const QByteArray& body, const QString& key, QJsonObject& object) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return false;
    }
    if (!document.isObject()) {
        qWarning() << "Can not be parsed to a QJsonObject";
        return false;
    }
    // Filled before the key is looked up, so callers may use the object only after true.
    object = document.object();
    if (!object.contains(key)) {
        qWarning().noquote() << QString::fromUtf8(document.toJson(QJsonDocument::Compact)) +
                                    " doesn't contain the " + key;
        return false;
    }
    return true;
}
