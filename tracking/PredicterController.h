/*
 * Gives the GUI thread an object with which to steer tracking without touching the worker
 * directly. Requests return at once and leave as signals ending in InPredicter; answers arrive
 * later in the slots ending in FromPredicter.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

class PredicterWorker;

// The tracking front in the GUI thread: mirrors the worker's state, relays
// requests to it and its results to the rest of the program.
class PredicterController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool tracking READ tracking NOTIFY trackingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    // The worker starts with the default station and element host.
    PredicterController(const QString& tleFolder, long satId, QObject* parent = nullptr);
    // Blocks until the worker has stopped its timers and its thread has ended, since destroying a
    // QThread that still runs aborts the program.
    ~PredicterController() override;

    // The last state the worker reported, which can trail its real state by the events still
    // queued.
    bool tracking() const { return tracking_; }
    bool loading() const { return loading_; }

    Q_INVOKABLE void stopTracking();
    Q_INVOKABLE void updateTLE();
    Q_INVOKABLE void changeStation(double lat, double lon, int alt);
    // Just stores the number in the worker. Tracking goes on with the loaded satellite until
    // elements are next loaded, so call updateTLE() to switch.
    Q_INVOKABLE void changeSatID(long satID);
    // Read when the next update starts; a download already running keeps its host.
    Q_INVOKABLE void changeElementHost(const QString& host);

signals:
    void decayedSignal();
    void tleErrorSignal();
    void trackingDataSignal(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                            double doppler100, QString nextAOSQS, QString nextLOSQS);
    void neverVisibleSignal();
    void trackingChanged();
    void loadingChanged();
    void nextPassSignal(QList<uint> nextPassAzimuths, long nextPassTimestamp);

    // From here on the signals lead to the worker; those above lead to the rest of the program.
    void stopTrackingInPredicter();
    void updateTLEInPredicter();
    void changeStationInPredicter(double lat, double lon, int alt);
    void requestNextPassInPredicter();
    void newBaseFrequencySignal(unsigned long frequencyHz);
    void changeSatIDInPredicter(long satID);
    void changePrefixInPredicter(QString prefix);
    void changeElementHostInPredicter(QString host);

public slots:
    void trackingChangedFromPredicter(bool tracking);
    void loadingChangedFromPredicter(bool loading);
    void decayedFromPredicter();
    void tleErrorFromPredicter();
    void neverVisibleFromPredicter();
    void trackingDataFromPredicter(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                                   double doppler100, QString nextAOSQS, QString nextLOSQS);
    void nextPassFromPredicter(QList<uint> nextPassAzimuths, long nextPassTimestamp);
    void requestNextPass();
    void newBaseFrequency(unsigned long frequencyHz);
    void changePrefix(QString prefix);

private:
    void connectWorker();

    // Both flags are written just by their FromPredicter slots, in this object's thread, so they
    // need no lock.
    bool tracking_ = false;
    bool loading_ = false;
    QThread thread_;
    PredicterWorker* worker_;
};
