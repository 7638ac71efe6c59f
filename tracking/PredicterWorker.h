#pragma once

#include "tracking/PassTracker.h"
#include "tracking/StationPosition.h"
#include "tracking/TleFolder.h"

#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTimer;

// Fetches element sets, keeps their dated copies, and once a second
// publishes where the satellite is. Everything it owns lives in its thread.
class PredicterWorker : public QObject {
    Q_OBJECT

public:
    struct Config {
        // Ends with "/" or is empty.
        QString tleFolder;
        long satId = 0;
        StationPosition station;
        // Host (and optional ":port") serving the element file over HTTPS.
        QString elementHost = QStringLiteral("celestrak.org");
    };

    static const char* const kElementPath;
    // The published file of all active satellites is about 2 MB; a larger
    // answer is abandoned rather than held in memory without limit.
    static constexpr qint64 kMaxElementFileBytes = 8 * 1024 * 1024;

    // Moves itself, its timers and its network access manager into thread;
    // with no thread it stays in the calling one.
    PredicterWorker(const Config& config, QThread* thread);

    // TLS settings for the element download, for example extra trusted
    // certificate authorities. Call from the worker's thread.
    void setSslConfiguration(const QSslConfiguration& configuration);

signals:
    void tleErrorSignal();
    void trackingDataSignal(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                            double doppler100, QString nextAOSQS, QString nextLOSQS);
    void neverVisibleSignal();
    void decayedSignal();
    void trackingChanged(bool newValue);
    void loadingChanged(bool newValue);
    void nextPassSignal(QList<uint> nextPassAzimuths, long nextPassTimestamp);

public slots:
    void updateTLESlot();
    void changeStationSlot(double lat, double lon, int alt);
    void stopTrackingSlot();
    void requestNextPassSlot();
    void newBaseFrequency(unsigned long frequencyHz);
    void newSatID(long satID);
    void newPrefix(QString prefix);
    void newElementHost(QString host);

private:
    void elementsDownloaded(QNetworkReply* reply);
    void storeAndLoad(const QByteArray& body);
    void loadManualOrFail();
    bool loadTle(const QString& path);
    void startTracking();
    void tick();
    void setTracking(bool tracking);
    void setLoading(bool loading);

    TleFolder folder_;
    QString filePrefix_ = QStringLiteral("startup");
    long satId_;
    QString elementHost_;
    quint32 baseFrequencyHz_ = 437345000;
    bool tleLoaded_ = false;
    bool checkPending_ = true;
    bool tracking_ = false;
    bool loading_ = false;
    QTimer* trackingTimer_;
    QTimer* tleRefreshTimer_;
    QNetworkAccessManager* network_;
    QSslConfiguration sslConfiguration_;
    PassTracker tracker_;
};
