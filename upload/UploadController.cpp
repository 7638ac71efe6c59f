/*
 * Stands in the GUI thread between the interface and an UploadWorker that runs in thread_.
 * Requests and packets leave as signals that Qt queues to the worker; the worker's state comes
 * back the same way and is copied into the members behind the properties. Since both directions go
 * through the event loops, the members are touched in the GUI thread alone and need no lock. The
 * copies can lag behind the worker for a moment.
 */
#include "upload/UploadController.h"

#include "upload/UploadWorker.h"

namespace {

// Stores a mirrored value and tells whether it changed.
template <typename T> bool store(T& field, T value) {
    // Comparing first keeps a repeated value from notifying the interface: remaining going from 5
    // to 5 is silent, from 5 to 4 is announced.
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

UploadController::UploadController(const UploadConfig& config, QObject* parent) : QObject(parent) {
    // A queued signal copies its arguments by their registered type; without this Qt could not
    // deliver newPacketForWorker to the other thread.
    qRegisterMetaType<SatelliteChanger::Satellites>();
    worker_ = new UploadWorker(config, &thread_);
    connectWorker();
    // Started only after connecting, or the thread's started signal could pass before the worker
    // listens.
    thread_.start(QThread::InheritPriority);
}

// Must not run in the worker's thread: the blocking signal would then wait for itself forever.
UploadController::~UploadController() {
    // Returns once the worker has handled every packet handed to it before
    // and stopped its timers; the worker, its network access managers and
    // its lock then go with the thread's last events.
    emit stopTimersInWorker();
    thread_.quit();
    // A QThread must not be destroyed while it runs, and thread_ goes with this object.
    thread_.wait();
}

void UploadController::connectWorker() {
    UploadWorker* w = worker_;
    // The signal comes from the new thread before its event loop begins, so start() runs ahead of
    // the requests queued meanwhile.
    connect(&thread_, &QThread::started, w, &UploadWorker::start);
    connect(&thread_, &QThread::finished, w, &QObject::deleteLater);

    connect(this, &UploadController::newPacketForWorker, w, &UploadWorker::newPacket);
    connect(this, &UploadController::loginInWorker, w, &UploadWorker::loginSlot);
    connect(this, &UploadController::uploadInWorker, w, &UploadWorker::upload);
    // Blocking, so that no queued packet is dropped when the thread ends.
    connect(this, &UploadController::stopTimersInWorker, w, &UploadWorker::stopTimers,
            Qt::BlockingQueuedConnection);
    connect(this, &UploadController::logoutInWorker, w, &UploadWorker::logout);

    connect(w, &UploadWorker::isCurrentlyUploadingChanged, this,
            &UploadController::isCurrentlyUploadingChangedInWorker);
    connect(w, &UploadWorker::isLoggedInChanged, this, &UploadController::isLoggedInChangedInWorker);
    connect(w, &UploadWorker::isCurrentlyLoggingInChanged, this,
            &UploadController::isCurrentlyLoggingInInWorker);
    connect(w, &UploadWorker::remainingChanged, this, &UploadController::remainingChangedInWorker);
    connect(w, &UploadWorker::errorsInARowChanged, this, &UploadController::errorsInARowChangedInWorker);
    connect(w, &UploadWorker::error, this, &UploadController::errorInWorker);
    connect(w, &UploadWorker::invalidLoginCredentials, this,
            &UploadController::invalidLoginCredentialsInWorker);
    connect(w, &UploadWorker::serverDown, this, &UploadController::serverDownInWorker);
    connect(w, &UploadWorker::timedOut, this, &UploadController::timedOutInWorker);
}

void UploadController::upload() {
    // Two quick calls can both pass, because the flag changes only when the worker's answer
    // arrives; the test just spares needless requests.
    if (!isCurrentlyUploading_ && isLoggedIn_) {
        emit uploadInWorker();
    }
}

void UploadController::login(QString username, QString password) {
    if (!username.isEmpty() && !password.isEmpty()) {
        emit loginInWorker(username, password);
    }
}

void UploadController::logout() {
    emit logoutInWorker();
}

void UploadController::newPacket(QString packetQString, SatelliteChanger::Satellites satellite) {
    emit newPacketForWorker(packetQString, satellite);
}

void UploadController::isCurrentlyUploadingChangedInWorker(bool newValue) {
    if (store(isCurrentlyUploading_, newValue)) {
        emit isCurrentlyUploadingChanged();
    }
}

void UploadController::isLoggedInChangedInWorker(bool newValue) {
    if (store(isLoggedIn_, newValue)) {
        emit isLoggedInChanged();
    }
}

void UploadController::isCurrentlyLoggingInInWorker(bool newValue) {
    if (store(isCurrentlyLoggingIn_, newValue)) {
        emit isCurrentlyLoggingInChanged();
    }
}

void UploadController::remainingChangedInWorker(int newValue) {
    if (store(remaining_, newValue)) {
        emit remainingChanged();
    }
}

void UploadController::errorsInARowChangedInWorker(int newValue) {
    if (store(errorsInARow_, newValue)) {
        emit errorsInARowChanged();
    }
}

void UploadController::errorInWorker(QString errorString) {
    // Passed on without a comparison, unlike the state values, so the same error is announced
    // again when it recurs.
    emit uploadError(errorString);
}

void UploadController::invalidLoginCredentialsInWorker() {
    emit invalidLoginCredentials();
}

void UploadController::serverDownInWorker() {
    emit serverDown();
}

void UploadController::timedOutInWorker() {
    emit timedOut();
}
