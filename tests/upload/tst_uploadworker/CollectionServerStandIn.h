#pragma once

#include "tests/support/HttpsTestServer.h"
#include "upload/UploadConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// A collection server on loopback for the uploader's test programs: the
// HTTPS test server granting every login the token, and the uploader's
// settings pointing at it with its certificate trusted.
struct CollectionServerStandIn {
    static constexpr const char* kTokens = "/api/tokens";
    static constexpr const char* kBulk = "/api/packets/bulk";
    static constexpr const char* kToken = "T0k3n-42";

    // A bulk upload reply reporting on each packet with one element.
    static QByteArray results(const QJsonArray& elements) {
        return QJsonDocument(QJsonObject{{"results", elements}}).toJson(QJsonDocument::Compact);
    }

    // A reply accepting count packets.
    static QByteArray plainResults(int count) {
        QJsonArray elements;
        for (int i = 0; i < count; ++i) {
            elements.append(QJsonObject{{"id", i}});
        }
        return results(elements);
    }

    bool start(const QString& pendingFolder) {
        config.pendingFolder = pendingFolder;
        if (!server.start()) {
            return false;
        }
        config.baseUrl = server.url(QStringLiteral("/api/"));
        config.sslConfiguration = server.trustingConfiguration();
        grantLogins();
        return true;
    }

    void grantLogins() { server.answer(kTokens, {200, R"({"token":")" + QByteArray(kToken) + R"("})", {}}); }

    HttpsTestServer server;
    UploadConfig config;
};
