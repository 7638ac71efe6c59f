/*
 * Keeps a queue of packets in memory and on disk, logs in to the collection server and posts the
 * queue in batches. A login stores a token that the uploads then use, and the reply to an upload
 * decides which entries leave the front of the queue. Login and upload each have their own reply
 * pointer, timer and busy flag, so each runs at most once at a time while the two may overlap.
 * Calls to start(), login and upload belong in the worker's thread, where its timers and network
 * managers live.
 */
#include "upload/UploadWorker.h"

#include <QDebug>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kTimeoutMs = 7000;
// Lets the interface show the busy state before it clears.
constexpr int kSettleMs = 200;
constexpr int kUnauthorized = 401;

const char kParsingError[] = "Parsing error during reply processing";
const char kCannotWrite[] = "UploadWorker could not open the file for writing";
const char kInsecureServer[] = "The collection server address is not https; login refused";

// Gives 0 when no HTTP response arrived, because an invalid QVariant converts to 0, so a pure
// network failure is never taken for a 401.
int httpStatus(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

UploadWorker::UploadWorker(const UploadConfig& config, QThread* thread)
    : server_(config.baseUrl, config.sslConfiguration),
      folder_(config.pendingFolder, config.queueFileName, config.rejectedFileName),
      uploadNetwork_(new QNetworkAccessManager(this)), uploadTimer_(new QTimer(this)),
      loginNetwork_(new QNetworkAccessManager(this)), loginTimer_(new QTimer(this)) {
    for (QTimer* timer : {uploadTimer_, loginTimer_}) {
        timer->setSingleShot(true);
        timer->setInterval(kTimeoutMs);
    }
    connect(uploadTimer_, &QTimer::timeout, this, &UploadWorker::uploadTimedOut);
    connect(loginTimer_, &QTimer::timeout, this, &UploadWorker::loginTimedOut);
    if (thread != nullptr) {
        // Children move along with their parent, which is why the managers and timers are created
        // with this as parent and before this call.
        moveToThread(thread);
    }
}

void UploadWorker::start() {
    folder_.lock();
    folder_.adoptLeftovers(queue_);
    // remaining_ begins at 0, so an empty queue after adoption emits no signal.
    setRemaining(queue_.size());
}

void UploadWorker::newPacket(QString packet, SatelliteChanger::Satellites satellite) {
    // Returning here spares a rewrite of the queue file for a satellite that is never queued.
    if (UploadQueue::satelliteId(satellite).isEmpty()) {
        return;
    }
    queue_.append(packet, satellite);
    setRemaining(queue_.size());
    saveQueue();
}

void UploadWorker::saveQueue() {
    if (!queue_.writeAllToFile(folder_.queueFile())) {
        qWarning() << kCannotWrite;
    }
}

void UploadWorker::loginSlot(QString username, QString password) {
    // Kept beyond this call because uploadFinished() logs in again with the same credentials after
    // a 401.
    username_ = username;
    password_ = password;
    login();
}

void UploadWorker::login() {
    if (loggingIn_) {
        return;
    }
    if (!server_.isSecure()) {
        qWarning() << kInsecureServer;
        emit error(QLatin1String(kInsecureServer));
        return;
    }
    setLoggingIn(true);
    QNetworkReply* reply = loginNetwork_->post(server_.loginRequest(username_, password_), QByteArray());
    loginReply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { loginFinished(reply); });
    loginTimer_->start();
}

void UploadWorker::loginFinished(QNetworkReply* reply) {
    loginTimer_->stop();
    // Cleared first so that a later time-out does not abort a finished reply; deleteLater() keeps
    // the object readable for the rest of this handler, which runs inside the reply's own signal.
    loginReply_ = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        setLoggingIn(false);
        setLoggedIn(false);
        // Refused credentials get their own signal and do not add to the errors in a row.
        if (httpStatus(reply) == kUnauthorized) {
            emit invalidLoginCredentials();
        } else {
            reportFailure(reply);
        }
        return;
    }
    if (!CollectionServer::parseToken(reply->readAll(), token_)) {
        emit error(QLatin1String(kParsingError));
        setLoggingIn(false);
        setLoggedIn(false);
        countError();
        return;
    }
    // loggingIn_ stays true during the delay, so login() still refuses a second request. With this
    // as context, the callback is dropped if the worker is destroyed first.
    QTimer::singleShot(kSettleMs, this, [this] {
        setLoggingIn(false);
        setLoggedIn(true);
    });
}

void UploadWorker::loginTimedOut() {
    countError();
    if (loginReply_ != nullptr) {
        // Finishes the reply with OperationCanceledError, counted once more.
        loginReply_->abort();
    }
    emit timedOut();
}

void UploadWorker::upload() {
    if (uploading_ || !loggedIn_ || queue_.isEmpty()) {
        return;
    }
    setUploading(true);
    // Remembers how many entries toJson() puts in this batch, since newPacket() may lengthen the
    // queue before the reply arrives. New entries go to the end, so the sent ones stay at the
    // front.
    sentCount_ = qMin(queue_.size(), CollectionServer::kBatchSize);
    QNetworkReply* reply =
        uploadNetwork_->post(server_.uploadRequest(token_), queue_.toJson(CollectionServer::kBatchSize));
    uploadReply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { uploadFinished(reply); });
    uploadTimer_->start();
}

void UploadWorker::uploadFinished(QNetworkReply* reply) {
    uploadTimer_->stop();
    uploadReply_ = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        // The token was not accepted: the packets stay queued and a new login starts, but the
        // upload is not repeated until upload() is called again.
        if (httpStatus(reply) == kUnauthorized) {
            setLoggedIn(false);
            login();
        } else {
            reportFailure(reply);
        }
    } else {
        // Any successful reply ends the run of errors, even if it rejects single packets.
        setErrorsInARow(0);
        processResults(reply->readAll());
    }
    QTimer::singleShot(kSettleMs, this, [this] { setUploading(false); });
}

void UploadWorker::uploadTimedOut() {
    countError();
    if (uploadReply_ != nullptr) {
        // Aborting emits finished, so uploadFinished() runs and counts the cancellation too: one
        // time-out takes the error count from 0 to 2, and error() is emitted as well as
        // timedOut().
        uploadReply_->abort();
    }
    emit timedOut();
}

void UploadWorker::reportFailure(QNetworkReply* reply) {
    countError();
    if (reply->error() == QNetworkReply::RemoteHostClosedError) {
        emit serverDown();
    } else {
        emit error(reply->errorString());
    }
}

// Each result reports on the packet at the front of the queue; a packet the
// server rejected goes to the rejected-packets file, or back into the queue
// when that file cannot be written.
void UploadWorker::processResults(const QByteArray& body) {
    QJsonArray results;
    if (!CollectionServer::parseResults(body, results)) {
        emit error(QLatin1String(kParsingError));
        return;
    }
    // Caps the loop at what was sent: 5 results for 3 sent packets remove 3 entries, while 2
    // results leave the third queued for a later batch.
    const int reported = qMin(results.size(), sentCount_);
    for (int i = 0; i < reported; ++i) {
        const QJsonObject result = results.at(i).toObject();
        if (result.contains(QLatin1String("message"))) {
            emit error(result.value(QLatin1String("message")).toString());
            if (!queue_.appendToFile(folder_.rejectedFile(), 0)) {
                // Together with the removal below, this moves the packet to the end. With A, B, C
                // sent, B rejected and its file unwritable, the queue goes A B C, B C, C B, then
                // B. The loop bound was fixed beforehand, so the requeued copy is not matched with
                // a result of this reply.
                queue_.requeue(0);
            }
        }
        queue_.remove(0);
    }
    // Written once after the loop; until then the queue file still lists the packets just removed.
    saveQueue();
    setRemaining(queue_.size());
}

// Clearing loggedIn_ makes upload() return early until the next login; the queue is left as it is.
void UploadWorker::logout() {
    setLoggedIn(false);
    stopTimers();
}

void UploadWorker::stopUploadTimeoutTimer() {
    uploadTimer_->stop();
}

void UploadWorker::stopLoginTimeoutTimer() {
    loginTimer_->stop();
}

void UploadWorker::stopTimers() {
    stopUploadTimeoutTimer();
    stopLoginTimeoutTimer();
}

// Like the other setters, stores the value before emitting, so a directly connected slot that
// calls back into the worker meets the new state, and repeated values stay silent.
void UploadWorker::setUploading(bool value) {
    if (uploading_ != value) {
        uploading_ = value;
        emit isCurrentlyUploadingChanged(value);
    }
}

void UploadWorker::setLoggedIn(bool value) {
    if (loggedIn_ != value) {
        loggedIn_ = value;
        emit isLoggedInChanged(value);
    }
}

void UploadWorker::setLoggingIn(bool value) {
    if (loggingIn_ != value) {
        loggingIn_ = value;
        emit isCurrentlyLoggingInChanged(value);
    }
}

void UploadWorker::setRemaining(int value) {
    if (remaining_ != value) {
        remaining_ = value;
        emit remainingChanged(value);
    }
}

// Every increment is announced; a reset only when the count was not zero.
void UploadWorker::setErrorsInARow(int value) {
    if (errorsInARow_ != value || value > 0) {
        errorsInARow_ = value;
        emit errorsInARowChanged(value);
    }
}
