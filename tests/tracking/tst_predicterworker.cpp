/*
 * Runs a PredicterWorker in the test's own thread, so its slots are called as plain functions and
 * the results are read from spies. Elements reach the worker either from a local HTTPS server with
 * answers set by the test, or from a manual file when the download is made to fail. Station joins
 * a configured worker with its spies, and its update() takes one element update to its outcome.
 * The server is shared by all tests, while init() gives each run a new folder.
 */
#include "tests/support/HttpsTestServer.h"
#include "tracking/PredicterWorker.h"
#include "tracking/TleFolder.h"
#include "tst_predicterworker/TleBuilder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray kPath = PredicterWorker::kElementPath;
// A loopback port nobody listens on: the download fails at once.
const QString kUnreachableHost = QStringLiteral("127.0.0.1:1");
constexpr int kWaitMs = 20000;

// A file that cannot be opened reads as empty. The download test uses this to notice that no file
// has the first dated name it tries.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must exist already, which init() sees to. An earlier file of the same name is
// replaced, not extended.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
}

// A worker in the test's thread, with its signals recorded.
struct Station {
    explicit Station(const QString& folder, const QString& host,
                     const QSslCertificate& trusted = QSslCertificate()) {
        PredicterWorker::Config config;
        config.tleFolder = folder;
        // Equals the default satId of TleBuilder, so a plain TleBuilder().entry() is the set this
        // worker looks for.
        config.satId = 99001;
        config.elementHost = host;
        worker.reset(new PredicterWorker(config, nullptr));
        // Without a certificate the worker keeps its own TLS settings and does not accept the
        // server's self-signed one. The "untrusted certificate" row depends on this.
        if (!trusted.isNull()) {
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificate(trusted);
            worker->setSslConfiguration(ssl);
        }
        tracking.reset(new QSignalSpy(worker.get(), &PredicterWorker::trackingChanged));
        loading.reset(new QSignalSpy(worker.get(), &PredicterWorker::loadingChanged));
        tleError.reset(new QSignalSpy(worker.get(), &PredicterWorker::tleErrorSignal));
        data.reset(new QSignalSpy(worker.get(), &PredicterWorker::trackingDataSignal));
        decayed.reset(new QSignalSpy(worker.get(), &PredicterWorker::decayedSignal));
        neverVisible.reset(new QSignalSpy(worker.get(), &PredicterWorker::neverVisibleSignal));
    }

    // Reads the last recorded signal, not the worker itself. After the spy is cleared this is
    // false until the worker reports tracking again.
    bool isTracking() const { return !tracking->isEmpty() && tracking->last().first().toBool(); }

    // Runs an update until tracking starts or the elements are refused.
    bool update() {
        // Results of an earlier update must go first: an old "true" would end the wait below at
        // once and pass for the new outcome.
        tracking->clear();
        tleError->clear();
        worker->updateTLESlot();
        // The wait ends on success or refusal, so isTracking() is asked again to tell them apart.
        // A timeout also gives false.
        return QTest::qWaitFor([this] { return isTracking() || !tleError->isEmpty(); }, kWaitMs) &&
               isTracking();
    }

    // Declared before the spies so that it is destroyed after them, as members are destroyed in
    // reverse order.
    std::unique_ptr<PredicterWorker> worker;
    std::unique_ptr<QSignalSpy> tracking, loading, tleError, data, decayed, neverVisible;
};

} // namespace

class TestPredicterWorker : public QObject {
    Q_OBJECT

private:
    HttpsTestServer server_;
    QTemporaryDir dir_;
    QString folder_;
    QByteArray published_;

private slots:
    void initTestCase() {
        // Qt Test runs this once before the tests and skips them all when it fails, so they can
        // rely on a listening server.
        QVERIFY2(server_.start(), "no test certificate or no port");
        TleBuilder other;
        other.satId = 99002;
        // The other satellite comes first, so the worker has to search for its number and cannot
        // just take the first set.
        published_ = other.entry(QStringLiteral("OTHER")) + TleBuilder().entry();
        server_.answer(kPath, {200, published_, {}});
    }

    void init() {
        // init() runs before each test function and each data row. The new folder keeps stored
        // files of one run from serving as the fallback of the next.
        static int run = 0;
        folder_ = dir_.path() + QStringLiteral("/tle%1/").arg(++run);
        QDir().mkpath(folder_);
    }

    void downloadsStoresAndTracks() {
        Station station(folder_, server_.hostAndPort(), server_.certificate());
        const QDateTime before = QDateTime::currentDateTimeUtc();
        QVERIFY(station.update());
        QCOMPARE(station.loading->size(), 2);
        QCOMPARE(station.loading->at(0).first().toBool(), true);
        QCOMPARE(station.loading->at(1).first().toBool(), false);
        QVERIFY(station.tleError->isEmpty());

        const TleFolder folder(folder_);
        QByteArray dated = readFile(folder.datedPath(before));
        // The dated name depends on the time of the download. If the name changed between taking
        // "before" and storing the file, the name for the present time finds it.
        if (dated.isEmpty()) {
            dated = readFile(folder.datedPath(QDateTime::currentDateTimeUtc()));
        }
        QCOMPARE(dated, published_);
        // The download also replaces the manual file, with the whole body and not just the tracked
        // satellite's set.
        QCOMPARE(readFile(folder.manualPath()), published_);

        QVERIFY(station.data->wait(kWaitMs));
        const QList<QVariant> tick = station.data->first();
        const double downlink = tick.at(2).toDouble();
        const double uplink = tick.at(3).toDouble();
        QVERIFY(std::fabs(downlink + uplink - 2.0 * 437345000.0) < 1e-3);
        // A low orbit moves at just under 8 km/s, so the shift stays below 437345000 * 8 /
        // 299792.458, about 11671 Hz.
        QVERIFY(std::fabs(downlink - 437345000.0) < 437345000.0 * 8.0 / 299792.458);
        const QStringList lines = QString::fromUtf8(readFile(folder.trackingDataPath("startup"))).split('\n');
        // Seven lines without a newline after the last one, which would make split() return an
        // eighth, empty part.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("AZ: %1").arg(tick.at(0).toDouble()));
        // The file holds whole hertz: the cast drops the fraction, so 437346500.7 is expected as
        // 437346500.
        QCOMPARE(lines[2], QStringLiteral("DL: %1").arg(qint64(downlink)));
        QCOMPARE(lines[5], QStringLiteral("AOS: ") + tick.at(5).toString());
        QCOMPARE(lines[6], QStringLiteral("LOS: ") + tick.at(6).toString());
    }

    void followsRedirects() {
        const QByteArray moved = "/moved/active.txt";
        server_.answer(moved, {200, published_, {}});
        server_.answer("/redirect", {301, {}, "Location: " + moved + "\r\n"});
        // The chain is 302 at the element path, 301 at "/redirect", then 200 at the final path,
        // each step given as a path without a host.
        server_.answer(kPath, {302, {}, "Location: /redirect\r\n"});
        Station station(folder_, server_.hostAndPort(), server_.certificate());
        const bool tracking = station.update();
        // Put back before the checks, because a failing QVERIFY leaves the function at once and
        // the shared server would go on redirecting later tests.
        server_.answer(kPath, {200, published_, {}});
        QVERIFY(tracking);
        QCOMPARE(readFile(TleFolder(folder_).manualPath()), published_);
    }

    // Whenever the download gives no usable element set, "manual.txt" is
    // used, and without it the elements are reported missing.
    void fallsBackToManualElements_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("host");
        // A valid set for the right satellite follows the page, so the body has to be refused for
        // being HTML and not for lacking the satellite.
        const QByteArray html =
            "<!DOCTYPE html>\n<html><body>Service unavailable</body></html>\n" + TleBuilder().entry();
        // An empty host stands for the test server. Each row spoils one thing and leaves the
        // others in order, so the fallback has a single cause.
        QTest::newRow("server error") << 500 << QByteArray("internal error") << true << QString();
        QTest::newRow("HTML page") << 200 << html << true << QString();
        QTest::newRow("satellite not in the file") << 200 << TleBuilder{99003}.entry() << true << QString();
        // The valid sets come first and newlines pad the body beyond the limit by the length of
        // published_, so only the size speaks against it.
        QTest::newRow("file above the size limit")
            << 200 << published_ + QByteArray(int(PredicterWorker::kMaxElementFileBytes), '\n') << true
            << QString();
        QTest::newRow("untrusted certificate") << 200 << published_ << false << QString();
        QTest::newRow("no server") << 200 << published_ << true << kUnreachableHost;
        // The server part is correct and the answer is good, so the extra text around the host is
        // all that can cause the refusal.
        QTest::newRow("host text with a path")
            << 200 << published_ << true << server_.hostAndPort() + "/x?y=";
        QTest::newRow("host text with user") << 200 << published_ << true << "user@" + server_.hostAndPort();
    }

    void fallsBackToManualElements() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, trusted);
        QFETCH(QString, host);
        server_.answer(kPath, {status, body, {}});
        const QString manualPath = TleFolder(folder_).manualPath();
        // The order matters because both passes share one folder: the pass without a manual file
        // must run before the file is written.
        for (bool withManual : {false, true}) {
            const QByteArray manual = TleBuilder().entry(QStringLiteral("MANUAL"));
            if (withManual) {
                writeFile(manualPath, manual);
            }
            Station station(folder_, host.isEmpty() ? server_.hostAndPort() : host,
                            trusted ? server_.certificate() : QSslCertificate());
            QCOMPARE(station.update(), withManual);
            QCOMPARE(station.tleError->size(), withManual ? 0 : 1);
            QCOMPARE(station.loading->last().first().toBool(), false);
            if (withManual) {
                // A refused download must leave the manual file as it was, since it is the only
                // source of elements left.
                QCOMPARE(readFile(manualPath), manual);
            }
        }
        server_.answer(kPath, {200, published_, {}});
    }

    // Element sets made for the purpose, found in "manual.txt".
    void stopsOnSatellitesItCannotTrack_data() {
        QTest::addColumn<double>("inclinationDeg");
        QTest::addColumn<double>("meanMotionRevPerDay");
        QTest::addColumn<double>("meanMotionDot");
        QTest::addColumn<int>("epochDaysAgo");
        QTest::addColumn<bool>("decayed");
        // 16 rev/day with B = 0.01 counts as decayed 6.7 days after epoch.
        QTest::newRow("decayed") << 51.6 << 16.0 << 0.01 << 10 << true;
        // An equatorial low orbit never rises at 47.5 degrees north.
        QTest::newRow("never visible") << 0.0 << 15.5 << 0.00001 << 0 << false;
    }

    void stopsOnSatellitesItCannotTrack() {
        QFETCH(double, inclinationDeg);
        QFETCH(double, meanMotionRevPerDay);
        QFETCH(double, meanMotionDot);
        QFETCH(int, epochDaysAgo);
        QFETCH(bool, decayed);
        TleBuilder set;
        set.inclinationDeg = inclinationDeg;
        set.meanMotionRevPerDay = meanMotionRevPerDay;
        set.meanMotionDotRevPerDay2 = meanMotionDot;
        // Ten days is beyond the 6.7 days after which the "decayed" row counts as decayed. The
        // other row uses a fresh epoch.
        set.epoch = QDateTime::currentDateTimeUtc().addDays(-epochDaysAgo);
        writeFile(TleFolder(folder_).manualPath(), set.entry());
        Station station(folder_, kUnreachableHost);
        // The elements themselves are acceptable, so tracking starts first. The end state is
        // reported afterwards and turns tracking off without one data tick.
        QVERIFY(station.update());
        QSignalSpy& reported = decayed ? *station.decayed : *station.neverVisible;
        QVERIFY(reported.wait(kWaitMs));
        QCOMPARE(station.tracking->last().first().toBool(), false);
        QVERIFY(station.data->isEmpty());
        QVERIFY((decayed ? station.neverVisible : station.decayed)->isEmpty());
    }

    // An orbit inclined 30 degrees is seen up to about 50 degrees north.
    void stationChangeRerunsTheChecks() {
        TleBuilder set;
        set.inclinationDeg = 30.0;
        writeFile(TleFolder(folder_).manualPath(), set.entry());
        Station station(folder_, kUnreachableHost);
        QVERIFY(station.update());
        QVERIFY(station.data->wait(kWaitMs));
        QVERIFY(station.neverVisible->isEmpty());
        station.worker->changeStationSlot(70.0, -19.0, 100);
        // The slot only stores the change or schedules the check: tracking is still on when it
        // returns, and the signal comes later from the event loop.
        QCOMPARE(station.tracking->last().first().toBool(), true);
        QVERIFY(station.neverVisible->wait(kWaitMs));
        QCOMPARE(station.tracking->last().first().toBool(), false);
    }

    void followsBaseFrequencyAndPrefix() {
        writeFile(TleFolder(folder_).manualPath(), TleBuilder().entry());
        Station station(folder_, kUnreachableHost);
        station.worker->newBaseFrequency(145000000UL);
        station.worker->newPrefix(QStringLiteral("kelp1"));
        QVERIFY(station.update());
        QVERIFY(station.data->wait(kWaitMs));
        const double downlink = station.data->first().at(2).toDouble();
        // The same 8 km/s limit gives about 3869 Hz here, so a downlink still based on 437345000
        // Hz would fail.
        QVERIFY(std::fabs(downlink - 145000000.0) < 145000000.0 * 8.0 / 299792.458);
        QVERIFY(QFile::exists(TleFolder(folder_).trackingDataPath("kelp1")));
    }

    void newSatelliteTakesEffectAtTheNextUpdate() {
        TleBuilder other;
        // Above 99999 the number no longer fits the five columns as plain digits, so this also
        // exercises the encoded form.
        other.satId = 100123;
        writeFile(TleFolder(folder_).manualPath(), TleBuilder().entry() + other.entry());
        Station station(folder_, kUnreachableHost);
        station.worker->newSatID(100123);
        QVERIFY(station.update());
        // No set in the manual file has this number. update() clears the spies first, so the
        // single error counted below belongs to this second run.
        station.worker->newSatID(424242);
        QVERIFY(!station.update());
        QCOMPARE(station.tleError->size(), 1);
    }

    void nextPass() {
        writeFile(TleFolder(folder_).manualPath(), TleBuilder().entry());
        Station station(folder_, kUnreachableHost);
        QVERIFY(station.update());
        QSignalSpy pass(station.worker.get(), &PredicterWorker::nextPassSignal);
        station.worker->requestNextPassSlot();
        // The answer is emitted during the call, so no wait is needed.
        QCOMPARE(pass.size(), 1);
        const QList<uint> azimuths = pass.first().at(0).value<QList<uint>>();
        const long aos = pass.first().at(1).value<long>();
        QVERIFY(!azimuths.isEmpty());
        for (uint azimuth : azimuths) {
            QVERIFY(azimuth <= 360);
        }
        // The pass is under way or starts within two days.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QVERIFY(aos > now - 3600 && aos < now + 2 * 86400);
    }

    void stopTracking() {
        writeFile(TleFolder(folder_).manualPath(), TleBuilder().entry());
        Station station(folder_, kUnreachableHost);
        QVERIFY(station.update());
        station.worker->stopTrackingSlot();
        QCOMPARE(station.tracking->last().first().toBool(), false);
        // wait() counts only signals that arrive from now on, so ticks recorded before the stop do
        // not matter.
        QVERIFY(!station.data->wait(2500));
    }
};

QTEST_GUILESS_MAIN(TestPredicterWorker)
#include "tst_predicterworker.moc"
