#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

// Where the uploader keeps its files and which collection server it talks
// to; filled by the start-up code from the settings store.
struct UploadConfig {
    // Settings store key of the base URL (group "Upload").
    static constexpr const char* kBaseUrlKey = "Upload/collectionServerUrl";
    // The host is a deployment setting; ".invalid" never resolves.
    static constexpr const char* kDefaultBaseUrl = "https://collection-server.invalid:8080/api/";

    // The collection server's REST root: https, port 8080, path ending in "/api/".
    QUrl baseUrl = QUrl(QLatin1String(kDefaultBaseUrl));
    // Ends with "/" or is empty (the working directory).
    QString pendingFolder = QStringLiteral("pending_uploads/");
    QString queueFileName = QStringLiteral("upload_queue.txt");
    QString rejectedFileName = QStringLiteral("rejected_packets.txt");
    // TLS settings of every request; certificates are always verified.
    QSslConfiguration sslConfiguration = QSslConfiguration::defaultConfiguration();
};
