#pragma once

#include "app/SatelliteChanger.h"
#include "upload/UploadConfig.h"

#include <QObject>
#include <QString>
#include <QThread>

class UploadWorker;

// The uploader's front in the GUI thread (context object "uploader"):
// relays the interface's requests and the decoder's packets to the worker
// in its own thread and mirrors the worker's state in properties.
class UploadController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)
    Q_PROPERTY(bool isCurrentlyUploading READ isCurrentlyUploading NOTIFY isCurrentlyUploadingChanged)
    Q_PROPERTY(bool isCurrentlyLoggingIn READ isCurrentlyLoggingIn NOTIFY isCurrentlyLoggingInChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(int errorsInARow READ errorsInARow NOTIFY errorsInARowChanged)

public:
    // Starts the worker's thread; the worker adopts leftover queues first.
    explicit UploadController(const UploadConfig& config, QObject* parent = nullptr);
    ~UploadController() override;

    bool isLoggedIn() const { return isLoggedIn_; }
    bool isCurrentlyUploading() const { return isCurrentlyUploading_; }
    bool isCurrentlyLoggingIn() const { return isCurrentlyLoggingIn_; }
    int remaining() const { return remaining_; }
    int errorsInARow() const { return errorsInARow_; }

    // Only when logged in and idle; the worker checks again.
    Q_INVOKABLE void upload();
    // Only with both texts non-empty.
    Q_INVOKABLE void login(QString username, QString password);
    Q_INVOKABLE void logout();

signals:
    void isLoggedInChanged();
    void isCurrentlyUploadingChanged();
    void isCurrentlyLoggingInChanged();
    void remainingChanged();
    void errorsInARowChanged();
    void uploadError(QString errorString);
    void invalidLoginCredentials();
    void serverDown();
    void timedOut();

    void newPacketForWorker(QString packet, SatelliteChanger::Satellites satellite);
    void loginInWorker(QString username, QString password);
    void uploadInWorker();
    void stopTimersInWorker();
    void logoutInWorker();

public slots:
    void newPacket(QString packetQString, SatelliteChanger::Satellites satellite);

    void isCurrentlyUploadingChangedInWorker(bool newValue);
    void isLoggedInChangedInWorker(bool newValue);
    void isCurrentlyLoggingInInWorker(bool newValue);
    void remainingChangedInWorker(int newValue);
    void errorsInARowChangedInWorker(int newValue);
    void errorInWorker(QString errorString);
    void invalidLoginCredentialsInWorker();
    void serverDownInWorker();
    void timedOutInWorker();

private:
    void connectWorker();

    bool isLoggedIn_ = false;
    bool isCurrentlyUploading_ = false;
    bool isCurrentlyLoggingIn_ = false;
    int remaining_ = 0;
    int errorsInARow_ = 0;
    QThread thread_;
    UploadWorker* worker_;
};
