/*
 * Downloads an element file, loads one satellite from it and then publishes tracking data on a
 * timer. An update stops tracking, fetches the file, stores it under a dated name and reads it
 * back from there; when a step fails, the manual file is tried, and if that fails too, an error
 * signal ends the attempt. A successful load starts the tick and refresh timers together. Two
 * flags steer this: tleLoaded_ permits the timers to start, and checkPending_ makes the next tick
 * test the orbit before it publishes.
 */
#include "tracking/PredicterWorker.h"

#include "tracking/TleFile.h"

#include <QDateTime>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kTickMs = 1000;
// Six hours are 21,600,000 ms, which fits the int that QTimer takes.
constexpr int kRefreshMs = 6 * 60 * 60 * 1000;

// The element file's address: https, the configured host and port, and the
// fixed path; a host text that would change anything else is refused.
QUrl elementUrl(const QString& host) {
    const QUrl url(QStringLiteral("https://") + host + QLatin1String(PredicterWorker::kElementPath),
                   QUrl::StrictMode);
    const bool clean = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                       url.path() == QLatin1String(PredicterWorker::kElementPath) && !url.hasQuery() &&
                       !url.hasFragment();
    return clean ? url : QUrl();
}

} // namespace

const char* const PredicterWorker::kElementPath = "/NORAD/elements/active.txt";

PredicterWorker::PredicterWorker(const Config& config, QThread* thread)
    : folder_(config.tleFolder), satId_(config.satId), elementHost_(config.elementHost),
      trackingTimer_(new QTimer(this)), tleRefreshTimer_(new QTimer(this)),
      network_(new QNetworkAccessManager(this)),
      sslConfiguration_(QSslConfiguration::defaultConfiguration()) {
    tracker_.propagator().setStation(config.station);
    trackingTimer_->setInterval(kTickMs);
    tleRefreshTimer_->setInterval(kRefreshMs);
    connect(trackingTimer_, &QTimer::timeout, this, &PredicterWorker::tick);
    connect(tleRefreshTimer_, &QTimer::timeout, this, &PredicterWorker::updateTLESlot);
    connect(network_, &QNetworkAccessManager::finished, this, &PredicterWorker::elementsDownloaded);
    // The timers and the network manager are children of this object, so they move along with it.
    // That matters because a QTimer can be started and stopped only from the thread it lives in.
    if (thread != nullptr) {
        moveToThread(thread);
    }
}

void PredicterWorker::setSslConfiguration(const QSslConfiguration& configuration) {
    sslConfiguration_ = configuration;
}

// Also run by the refresh timer. stopTrackingSlot() clears the loading flag, so setLoading(true)
// has to follow it. Clearing tleLoaded_ keeps startTracking() from resuming with the old elements
// while the download runs.
void PredicterWorker::updateTLESlot() {
    stopTrackingSlot();
    setLoading(true);
    tleLoaded_ = false;
    checkPending_ = true;
    const QUrl url = elementUrl(elementHost_);
    if (url.isEmpty()) {
        qWarning() << "Element host" << elementHost_ << "is not a host name; using" << folder_.manualPath();
        loadManualOrFail();
        return;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(sslConfiguration_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 receivedBytes, qint64 totalBytes) {
        // totalBytes is -1 when the server announces no length, so the received count has to be
        // tested as well. The limit is 8,388,608 bytes: an announced 9,000,000 stops the download
        // at the first progress report.
        const bool tooLarge = receivedBytes > kMaxElementFileBytes || totalBytes > kMaxElementFileBytes;
        if (tooLarge && reply->isRunning()) {
            qWarning().noquote() << "Element download from" << reply->url().toString() << "is larger than"
                                 << kMaxElementFileBytes << "bytes, abandoned";
            // Aborting makes the reply finish with an error, which leads through
            // elementsDownloaded() to the manual file.
            reply->abort();
        }
    });
}

void PredicterWorker::elementsDownloaded(QNetworkReply* reply) {
    // Deferred, because the reply is still in use by the code that emitted the signal.
    reply->deleteLater();
    stopTrackingSlot();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Element download failed:" << reply->errorString();
        loadManualOrFail();
        return;
    }
    storeAndLoad(reply->readAll());
}

// Loading reads from a file, so the body is written and closed first; closing flushes the buffered
// bytes that loadTle() is about to read.
void PredicterWorker::storeAndLoad(const QByteArray& body) {
    const QString datedPath = folder_.datedPath(QDateTime::currentDateTimeUtc());
    QFile dated(datedPath);
    if (!dated.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        qWarning() << "Cannot write" << datedPath;
        loadManualOrFail();
        return;
    }
    dated.write(body);
    dated.close();
    // A body without a valid set for this satellite stays in the dated file but does not reach the
    // manual one, so the fall-back keeps its earlier content.
    if (!loadTle(datedPath)) {
        loadManualOrFail();
        return;
    }
    startTracking();
    // The last good download doubles as the fall-back.
    QFile manual(folder_.manualPath());
    if (manual.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        manual.write(body);
    }
}

void PredicterWorker::loadManualOrFail() {
    if (loadTle(folder_.manualPath())) {
        startTracking();
    } else {
        stopTrackingSlot();
        emit tleErrorSignal();
    }
}

// On failure the propagator and tleLoaded_ stay as they were.
bool PredicterWorker::loadTle(const QString& path) {
    ElementSet elements;
    if (!TleFile::load(path, satId_, elements)) {
        qInfo() << "No valid element set for" << satId_ << "in" << path;
        return false;
    }
    tracker_.propagator().setElements(elements);
    tleLoaded_ = true;
    return true;
}

void PredicterWorker::startTracking() {
    if (!tleLoaded_) {
        stopTrackingSlot();
        return;
    }
    // Starting a running timer restarts its interval, so the first tick comes a full second later
    // and the next refresh six hours later.
    trackingTimer_->start();
    tleRefreshTimer_->start();
    setLoading(false);
    setTracking(true);
}

void PredicterWorker::stopTrackingSlot() {
    trackingTimer_->stop();
    tleRefreshTimer_->stop();
    setLoading(false);
    setTracking(false);
}

void PredicterWorker::changeStationSlot(double lat, double lon, int alt) {
    // The tick timer tells whether to resume. During a download it is stopped, so just the station
    // changes and the download starts tracking when it completes.
    const bool wasTracking = trackingTimer_->isActive();
    if (wasTracking) {
        stopTrackingSlot();
    }
    tracker_.propagator().setStation(StationPosition{lat, lon, static_cast<double>(alt)});
    // Whether the satellite rises above the horizon depends on the station, so the next tick must
    // test again.
    checkPending_ = true;
    if (wasTracking && tleLoaded_) {
        startTracking();
    }
}

void PredicterWorker::tick() {
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    // Runs once after each update or station change. When the test fails both timers stop, which
    // also ends the automatic refresh, and the flag stays set.
    if (checkPending_) {
        const PassTracker::Check check = tracker_.check(nowMs);
        if (check == PassTracker::Check::Decayed) {
            emit decayedSignal();
            stopTrackingSlot();
            return;
        }
        if (check == PassTracker::Check::NeverVisible) {
            emit neverVisibleSignal();
            stopTrackingSlot();
            return;
        }
        checkPending_ = false;
    }
    const TrackingData data = tracker_.track(nowMs, baseFrequencyHz_);
    emit trackingDataSignal(data.azimuthDeg, data.elevationDeg, data.downlinkHz, data.uplinkHz,
                            data.doppler100Hz, data.aosText, data.losText);
    // Replaced at each tick, so the file holds just the latest data.
    QFile file(folder_.trackingDataPath(filePrefix_));
    if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        file.write(data.fileText().toUtf8());
    }
}

void PredicterWorker::requestNextPassSlot() {
    const PassTracker::NextPass pass = tracker_.nextPass(QDateTime::currentMSecsSinceEpoch());
    emit nextPassSignal(pass.azimuthsDeg, pass.aosUnixSeconds);
}

void PredicterWorker::newBaseFrequency(unsigned long frequencyHz) {
    baseFrequencyHz_ = static_cast<quint32>(frequencyHz);
}

// Used by the next loadTle(), including the one at the end of a download already under way.
void PredicterWorker::newSatID(long satID) {
    satId_ = satID;
}

void PredicterWorker::newPrefix(QString prefix) {
    filePrefix_ = prefix;
}

void PredicterWorker::newElementHost(QString host) {
    elementHost_ = host;
}

void PredicterWorker::setTracking(bool tracking) {
    if (tracking_ != tracking) {
        tracking_ = tracking;
        emit trackingChanged(tracking);
    }
}

void PredicterWorker::setLoading(bool loading) {
    if (loading_ != loading) {
        loading_ = loading;
        emit loadingChanged(loading);
    }
}
