#pragma once

#include "app/SatelliteChanger.h"
#include "upload/CollectionServer.h"
#include "upload/UploadConfig.h"
#include "upload/UploadFolder.h"
#include "upload/UploadQueue.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTimer;

// Logs in to the collection server and uploads the queued packets in
// batches. Owns the queue, its files, the network access managers and the
// time-out timers, all in the worker's thread.
class UploadWorker : public QObject {
    Q_OBJECT

public:
    // Moves itself and everything it owns into thread; with no thread it
    // stays in the calling one.
    UploadWorker(const UploadConfig& config, QThread* thread);

    const QString& instanceId() const { return folder_.instanceId(); }
    const QString& queueFile() const { return folder_.queueFile(); }
    const QString& rejectedFile() const { return folder_.rejectedFile(); }

signals:
    void isCurrentlyUploadingChanged(bool newValue);
    void isLoggedInChanged(bool newValue);
    void remainingChanged(int newValue);
    void errorsInARowChanged(int newValue);
    void error(QString errorString);
    void invalidLoginCredentials();
    void isCurrentlyLoggingInChanged(bool newValue);
    void serverDown();
    void timedOut();

public slots:
    // Takes the instance's lock and adopts the queues of ended instances;
    // the first thing the worker does in its thread.
    void start();
    void upload();
    void newPacket(QString packet, SatelliteChanger::Satellites satellite);
    void loginSlot(QString username, QString password);
    void stopUploadTimeoutTimer();
    void stopLoginTimeoutTimer();
    void stopTimers();
    void logout();

private:
    void login();
    void loginFinished(QNetworkReply* reply);
    void loginTimedOut();
    void uploadFinished(QNetworkReply* reply);
    void uploadTimedOut();
    // Counts a failure other than 401 and reports it.
    void reportFailure(QNetworkReply* reply);
    void processResults(const QByteArray& body);
    void saveQueue();

    void setUploading(bool value);
    void setLoggedIn(bool value);
    void setLoggingIn(bool value);
    void setRemaining(int value);
    void setErrorsInARow(int value);
    void countError() { setErrorsInARow(errorsInARow_ + 1); }

    CollectionServer server_;
    UploadFolder folder_;
    QString username_ = QStringLiteral("UNSET");
    QString password_ = QStringLiteral("UNSET");
    QString token_ = QStringLiteral("UNSET");
    bool uploading_ = false;
    bool loggedIn_ = false;
    bool loggingIn_ = false;
    int remaining_ = 0;
    int errorsInARow_ = 0;
    // Packets in the bulk upload under way; the reply reports on no more.
    int sentCount_ = 0;
    QNetworkAccessManager* uploadNetwork_;
    QNetworkReply* uploadReply_ = nullptr;
    QTimer* uploadTimer_;
    QNetworkAccessManager* loginNetwork_;
    QNetworkReply* loginReply_ = nullptr;
    QTimer* loginTimer_;
    UploadQueue queue_;
};
