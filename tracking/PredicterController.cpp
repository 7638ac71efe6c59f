/*
 * Runs a worker in its own thread and passes requests and results across the thread boundary by
 * signals. Each request method emits a signal that is connected to a worker slot, and each worker
 * signal ends in a slot here that updates the mirrored state or emits a signal of its own. The
 * constructor connects before it starts the thread, and the destructor undoes this in strict
 * order.
 */
#include "tracking/PredicterController.h"

#include "tracking/PredicterWorker.h"

PredicterController::PredicterController(const QString& tleFolder, long satId, QObject* parent)
    : QObject(parent) {
    // Queued connections store their arguments by registered type name, so the azimuth list of
    // nextPassSignal could not cross the threads without this.
    qRegisterMetaType<QList<uint>>("QList<uint>");
    PredicterWorker::Config config;
    config.tleFolder = tleFolder;
    config.satId = satId;
    // The worker gets no parent because Qt refuses to move an object that has one to another
    // thread. The destructor therefore deletes it by hand.
    worker_ = new PredicterWorker(config, &thread_);
    connectWorker();
    // Started last, so that the worker's thread begins handling events with every connection in
    // place.
    thread_.start(QThread::InheritPriority);
}

PredicterController::~PredicterController() {
    // Stop the timers in their own thread before the thread ends, so that
    // the worker can then be destroyed from here.
    QMetaObject::invokeMethod(worker_, &PredicterWorker::stopTrackingSlot, Qt::BlockingQueuedConnection);
    // The blocking call above needs the worker's event loop, so quit() comes after it. wait() then
    // holds until run() has returned; only then may another thread delete the worker.
    thread_.quit();
    thread_.wait();
    delete worker_;
}

// The default connection type compares threads at the moment of emission. The worker lives in
// thread_, so requests from the GUI thread are queued and run one at a time in the worker's event
// loop, in the order they were emitted.
void PredicterController::connectWorker() {
    PredicterWorker* w = worker_;
    connect(this, &PredicterController::stopTrackingInPredicter, w, &PredicterWorker::stopTrackingSlot);
    connect(this, &PredicterController::updateTLEInPredicter, w, &PredicterWorker::updateTLESlot);
    connect(this, &PredicterController::changeStationInPredicter, w, &PredicterWorker::changeStationSlot);
    connect(this, &PredicterController::requestNextPassInPredicter, w, &PredicterWorker::requestNextPassSlot);
    connect(this, &PredicterController::newBaseFrequencySignal, w, &PredicterWorker::newBaseFrequency);
    connect(this, &PredicterController::changeSatIDInPredicter, w, &PredicterWorker::newSatID);
    connect(this, &PredicterController::changePrefixInPredicter, w, &PredicterWorker::newPrefix);
    connect(this, &PredicterController::changeElementHostInPredicter, w, &PredicterWorker::newElementHost);

    connect(w, &PredicterWorker::trackingChanged, this, &PredicterController::trackingChangedFromPredicter);
    connect(w, &PredicterWorker::loadingChanged, this, &PredicterController::loadingChangedFromPredicter);
    connect(w, &PredicterWorker::decayedSignal, this, &PredicterController::decayedFromPredicter);
    connect(w, &PredicterWorker::tleErrorSignal, this, &PredicterController::tleErrorFromPredicter);
    connect(w, &PredicterWorker::neverVisibleSignal, this, &PredicterController::neverVisibleFromPredicter);
    connect(w, &PredicterWorker::trackingDataSignal, this, &PredicterController::trackingDataFromPredicter);
    connect(w, &PredicterWorker::nextPassSignal, this, &PredicterController::nextPassFromPredicter);
}

void PredicterController::stopTracking() {
    emit stopTrackingInPredicter();
}

void PredicterController::updateTLE() {
    emit updateTLEInPredicter();
}

void PredicterController::changeStation(double lat, double lon, int alt) {
    emit changeStationInPredicter(lat, lon, alt);
}

void PredicterController::changeSatID(long satID) {
    emit changeSatIDInPredicter(satID);
}

void PredicterController::changeElementHost(const QString& host) {
    emit changeElementHostInPredicter(host);
}

void PredicterController::requestNextPass() {
    emit requestNextPassInPredicter();
}

void PredicterController::newBaseFrequency(unsigned long frequencyHz) {
    emit newBaseFrequencySignal(frequencyHz);
}

void PredicterController::changePrefix(QString prefix) {
    emit changePrefixInPredicter(prefix);
}

// Emits just on a real change, so a property binding is not evaluated again for a repeated value.
// The member is set first because listeners read it through tracking().
void PredicterController::trackingChangedFromPredicter(bool tracking) {
    if (tracking_ != tracking) {
        tracking_ = tracking;
        emit trackingChanged();
    }
}

void PredicterController::loadingChangedFromPredicter(bool loading) {
    if (loading_ != loading) {
        loading_ = loading;
        emit loadingChanged();
    }
}

void PredicterController::decayedFromPredicter() {
    emit decayedSignal();
}

void PredicterController::tleErrorFromPredicter() {
    emit tleErrorSignal();
}

void PredicterController::neverVisibleFromPredicter() {
    emit neverVisibleSignal();
}

void PredicterController::trackingDataFromPredicter(double azimuth, double elevation, double downlink_freq,
                                                    double uplink_freq, double doppler100, QString nextAOSQS,
                                                    QString nextLOSQS) {
    emit trackingDataSignal(azimuth, elevation, downlink_freq, uplink_freq, doppler100, nextAOSQS, nextLOSQS);
}

void PredicterController::nextPassFromPredicter(QList<uint> nextPassAzimuths, long nextPassTimestamp) {
    emit nextPassSignal(nextPassAzimuths, nextPassTimestamp);
}
