#include "tracking/PredicterController.h"
#include "tracking/TleFolder.h"
#include "tracking/station/G5500Rotator.h"
#include "tst_predicterworker/TleBuilder.h"
#include "tst_serialporthandler/PtyPair.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWaitMs = 20000;

} // namespace

// The G-5500 rotator against a pseudo-terminal: its GS-232 lines through a
// simulated pass, parking, flipping and the loss of its port.
class TestRotator : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<PredicterController> predicter_;

    void tick(double azimuthDeg, double elevationDeg) {
        emit predicter_->trackingDataSignal(azimuthDeg, elevationDeg, 437345000.0, 437345000.0, 0.0, "", "");
    }

    // Starts the rotator and lets the predicter answer its request for the
    // next pass (without elements: no pass, so the rotator is told at once
    // that one is imminent) before the test announces its own pass.
    void startAndAnnounce(Rotator& rotator, const QString& port, int stoppingPosAz, bool canElev180,
                          bool shouldPark, const QList<uint>& azimuths, long secondsToPass) {
        QSignalSpy answered(predicter_.get(), &PredicterController::nextPassSignal);
        rotator.start(port, 9600, 90, 10, stoppingPosAz, canElev180, shouldPark);
        QVERIFY(answered.wait(kWaitMs));
        emit predicter_->nextPassSignal(azimuths, long(QDateTime::currentSecsSinceEpoch()) + secondsToPass);
    }

private slots:
    void init() { predicter_ = std::make_unique<PredicterController>(dir_.path() + "/", 1); }
    void cleanup() { predicter_.reset(); }

    // Parked at start; a pass 100 s away makes the rotator wait on the
    // horizon below the satellite, follow it without repeating a position,
    // keep following through -3 degrees while below -2 and end the pass at
    // -4 (sinking): it parks once, and the sinking satellite passing -5
    // does not restart it. Stopping parks before the port closes.
    void followsAPassAndParks() {
        PtyPair pty;
        QVERIFY(pty.start());
        G5500Rotator rotator(predicter_.get());
        QSignalSpy requests(&rotator, &Rotator::nextPassDataRequestSignal);
        QSignalSpy closed(&rotator, &Rotator::closePortSignal);
        startAndAnnounce(rotator, pty.nearPath(), -1, false, true, {100, 150, 200}, 100);
        const struct {
            double azimuthDeg;
            double elevationDeg;
        } pass[] = {{99.7, -20.0}, {100.2, -20.3}, {101.0, -9.9}, {120.0, 10.0}, {359.6, 44.5},
                    {20.0, 10.0},  {21.0, 5.0},    {22.0, 0.0},   {23.0, -2.5},  {24.0, -3.5},
                    {25.0, -4.5},  {26.0, -5.5},   {27.0, -6.5}};
        for (const auto& position : pass)
            tick(position.azimuthDeg, position.elevationDeg);
        const QByteArray expected = "W090 010\r\nW100 000\r\nW101 000\r\nW120 010\r\nW360 045\r\nW020 010\r\n"
                                    "W021 005\r\nW022 000\r\nW023 000\r\nW024 000\r\nW090 010\r\n";
        QVERIFY(pty.waitForBytes(expected.size()));
        QTest::qWait(500);
        QCOMPARE(pty.received, expected);
        QCOMPARE(requests.count(), 2);

        const qint64 stoppedAt = pty.elapsedMs();
        rotator.stop();
        QVERIFY(closed.wait(kWaitMs));
        QVERIFY(pty.elapsedMs() - stoppedAt >= 900);
        QCOMPARE(pty.received.mid(expected.size()), QByteArray("W090 010\r\n"));
        tick(30.0, 20.0);
        QTest::qWait(300);
        QCOMPARE(pty.received.size(), expected.size() + 10);
    }

    void flipDecision_data() {
        QTest::addColumn<QList<uint>>("azimuths");
        QTest::addColumn<int>("stop");
        QTest::addColumn<bool>("crosses");
        QTest::newRow("through the stop") << QList<uint>{120, 150, 200, 250} << 180 << true;
        QTest::newRow("starting on it") << QList<uint>{180, 170, 160} << 180 << true;
        QTest::newRow("beside it") << QList<uint>{120, 150, 170} << 180 << false;
        QTest::newRow("across north, stop between") << QList<uint>{300, 330, 359, 0, 30, 60} << 180 << false;
        QTest::newRow("across north, stop at north") << QList<uint>{330, 358, 2, 30} << 0 << true;
        QTest::newRow("across north, stop just east") << QList<uint>{330, 358, 2, 30} << 10 << true;
        QTest::newRow("no pass") << QList<uint>{} << 180 << false;
    }

    void flipDecision() {
        QFETCH(QList<uint>, azimuths);
        QFETCH(int, stop);
        QFETCH(bool, crosses);
        QCOMPARE(Rotator::passCrossesStop(azimuths, stop), crosses);
    }

    // Flipped, azimuth 200 at 30 degrees is sent as azimuth 20 at 150; a
    // rotator that cannot tilt through 180 degrees never flips.
    void flipsAPassAcrossTheStop_data() {
        QTest::addColumn<bool>("canElev180");
        QTest::addColumn<QByteArray>("position");
        QTest::newRow("tilting") << true << QByteArray("W020 150\r\n");
        QTest::newRow("not tilting") << false << QByteArray("W200 030\r\n");
    }

    void flipsAPassAcrossTheStop() {
        QFETCH(bool, canElev180);
        QFETCH(QByteArray, position);
        PtyPair pty;
        QVERIFY(pty.start());
        G5500Rotator rotator(predicter_.get());
        startAndAnnounce(rotator, pty.nearPath(), 180, canElev180, false, {120, 150, 200, 250}, 3600);
        tick(200.0, 30.0);
        QVERIFY(pty.waitForBytes(position.size()));
        QCOMPARE(pty.received, position);
    }

    // The next pass of a real element set, as the predicter computes it,
    // with the stop put on its track: the rotator works it flipped.
    void flipsThePredictedPass() {
        const QString folder = dir_.path() + "/elements/";
        QDir().mkpath(folder);
        QFile manual(TleFolder(folder).manualPath());
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.write(TleBuilder().entry());
        manual.close();
        predicter_ = std::make_unique<PredicterController>(folder, TleBuilder().satId);
        predicter_->changeElementHost(QStringLiteral("127.0.0.1:1"));
        predicter_->updateTLE();
        QVERIFY(QTest::qWaitFor([&] { return predicter_->tracking(); }, kWaitMs));
        // No live ticks from here on; the test gives its own.
        predicter_->stopTracking();
        QVERIFY(QTest::qWaitFor([&] { return !predicter_->tracking(); }, kWaitMs));
        QSignalSpy passes(predicter_.get(), &PredicterController::nextPassSignal);
        predicter_->requestNextPass();
        QVERIFY(passes.wait(kWaitMs));
        const QList<uint> track = passes.first().at(0).value<QList<uint>>();
        QVERIFY(track.size() >= 2);
        const int stop = int(track.at(track.size() / 2));

        PtyPair pty;
        QVERIFY(pty.start());
        G5500Rotator rotator(predicter_.get());
        rotator.start(pty.nearPath(), 9600, 0, 0, stop, true, false);
        QVERIFY(passes.wait(kWaitMs));
        QTest::qWait(200);
        tick(100.0, 40.0);
        QVERIFY(pty.waitForBytes(10));
        QCOMPARE(pty.received, QByteArray("W280 140\r\n"));
    }

    // The port goes away while following: one error, and the rotator stops.
    void aPortLostWhileFollowingStopsTheRotator() {
        PtyPair pty;
        QVERIFY(pty.start());
        G5500Rotator rotator(predicter_.get());
        QSignalSpy errors(&rotator, &Rotator::serialPortErrorSignal);
        QSignalSpy closed(&rotator, &Rotator::closePortSignal);
        startAndAnnounce(rotator, pty.nearPath(), -1, false, false, {10, 20}, 100);
        tick(10.0, 5.0);
        QVERIFY(pty.waitForBytes(10));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Serial port .* disappeared"));
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: ResourceError");
        pty.vanish();
        for (int second = 0; second < 15 && errors.isEmpty(); ++second) {
            tick(11.0 + second, 6.0 + second);
            QTest::qWait(1000);
        }
        QCOMPARE(errors.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return closed.count() == 1; }, kWaitMs));
        tick(20.0, 10.0);
        QTest::qWait(300);
        QCOMPARE(errors.count(), 1);
    }

    void anUnknownPortStopsTheRotator() {
        G5500Rotator rotator(predicter_.get());
        QSignalSpy errors(&rotator, &Rotator::serialPortErrorSignal);
        QTest::ignoreMessage(QtWarningMsg, "Serial port /dev/ttyTIDEWATCH9: no such device");
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: DeviceNotFoundError");
        rotator.start("/dev/ttyTIDEWATCH9", 9600, 0, 0, -1, false, true);
        QCOMPARE(errors.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRotator)
#include "tst_rotator.moc"
