#include "tracking/PredicterController.h"
#include "tracking/station/HamlibRadio.h"
#include "tracking/station/HamlibRotator.h"
#include "tst_hamlib/HamlibDaemon.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWaitMs = 20000;

// Whether rotctld's dummy rotator has reached the position; it turns at a
// few degrees a second.
bool reaches(const HamlibDaemon& rotctld, double azimuthDeg, double elevationDeg) {
    return QTest::qWaitFor(
        [&] {
            const QStringList position = rotctld.ask("p\n", 2);
            return position.size() == 2 && qAbs(position.at(0).toDouble() - azimuthDeg) < 0.01 &&
                   qAbs(position.at(1).toDouble() - elevationDeg) < 0.01;
        },
        kWaitMs * 3);
}

} // namespace

// The Hamlib models against the real daemons with their dummy backends.
class TestHamlib : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<PredicterController> predicter_;

    void tick(double azimuthDeg, double elevationDeg, double downlinkHz) {
        emit predicter_->trackingDataSignal(azimuthDeg, elevationDeg, downlinkHz, 437345000.0, 0.0, "", "");
    }

private slots:
    void init() { predicter_ = std::make_unique<PredicterController>(dir_.path() + "/", 1); }
    void cleanup() { predicter_.reset(); }

    // The rig is set to the Doppler-corrected frequency plus the offset;
    // when the daemon ends, the radio reports it once.
    void rigctldGetsTheTrackedFrequency() {
        HamlibDaemon rigctld("rigctld");
        QVERIFY(rigctld.start());
        HamlibRadio radio(predicter_.get());
        QSignalSpy errors(&radio, &Radio::serialPortErrorSignal);
        radio.start(rigctld.address(), 0, 250);
        tick(200.0, 12.0, 437348000.7);
        QCOMPARE(radio.currentFrequency(), 437348250L);
        QVERIFY(QTest::qWaitFor([&] { return rigctld.ask("f\n", 1) == QStringList{"437348250"}; }, kWaitMs));
        tick(200.0, 12.5, 437347000.2);
        QVERIFY(QTest::qWaitFor([&] { return rigctld.ask("f\n", 1) == QStringList{"437347250"}; }, kWaitMs));
        QCOMPARE(errors.count(), 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Hamlib daemon at 127.0.0.1:\\d+: "));
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: ResourceError");
        rigctld.end();
        QVERIFY(errors.wait(kWaitMs));
        tick(200.0, 13.0, 437346000.0);
        QTest::qWait(1500);
        QCOMPARE(errors.count(), 1);
    }

    // Parked at start, pointed during the pass, parked again when stopped
    // (the park command is sent before the connection closes).
    void rotctldGetsThePositions() {
        HamlibDaemon rotctld("rotctld");
        QVERIFY(rotctld.start());
        HamlibRotator rotator(predicter_.get());
        QSignalSpy errors(&rotator, &Rotator::serialPortErrorSignal);
        QSignalSpy answered(predicter_.get(), &PredicterController::nextPassSignal);
        rotator.start(rotctld.address(), 0, 4, 2, -1, false, true);
        QVERIFY(reaches(rotctld, 4, 2));
        QVERIFY(QTest::qWaitFor([&] { return answered.count() == 1; }, kWaitMs));
        emit predicter_->nextPassSignal({10, 20}, long(QDateTime::currentSecsSinceEpoch()) + 3600);
        tick(10.2, 5.4, 437345000.0);
        QVERIFY(reaches(rotctld, 10, 5));
        QSignalSpy closed(&rotator, &Rotator::closePortSignal);
        rotator.stop();
        QVERIFY(closed.wait(kWaitMs));
        QVERIFY(reaches(rotctld, 4, 2));
        QCOMPARE(errors.count(), 0);
    }

    // The dummy rotator does not tilt beyond 90 degrees: a flipped position
    // is refused with an error report, which stops the rotator.
    void anErrorReportStopsTheRotator() {
        HamlibDaemon rotctld("rotctld");
        QVERIFY(rotctld.start());
        HamlibRotator rotator(predicter_.get());
        QSignalSpy errors(&rotator, &Rotator::serialPortErrorSignal);
        QSignalSpy answered(predicter_.get(), &PredicterController::nextPassSignal);
        rotator.start(rotctld.address(), 0, 0, 0, 180, true, false);
        QVERIFY(answered.wait(kWaitMs));
        emit predicter_->nextPassSignal({120, 150, 200, 250},
                                        long(QDateTime::currentSecsSinceEpoch()) + 3600);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Hamlib daemon at .* refused a command: RPRT -"));
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: WriteError");
        tick(200.0, 30.0, 437345000.0);
        QVERIFY(errors.wait(kWaitMs));
        QCOMPARE(errors.count(), 1);
    }

    // Refusals that keep coming while the radio closes its port (here
    // custom commands the daemon cannot parse, every 300 ms) do not put the
    // close off.
    void repeatedErrorsDoNotPutTheCloseOff() {
        HamlibDaemon rigctld("rigctld");
        QVERIFY(rigctld.start());
        HamlibRadio radio(predicter_.get());
        QSignalSpy closed(&radio, &Radio::closePortSignal);
        radio.start(rigctld.address(), 0, 0);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Hamlib daemon at .* refused a command: RPRT -"));
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: WriteError");
        QElapsedTimer clock;
        clock.start();
        while (closed.isEmpty() && clock.elapsed() < kWaitMs) {
            radio.sendCustomCommand("F abc\n");
            QTest::qWait(300);
        }
        QCOMPARE(closed.count(), 1);
    }

    // Nobody listens: both models report it through their error signal.
    void aDaemonNotRunningIsAnError() {
        const QString address = QStringLiteral("127.0.0.1:%1").arg(HamlibDaemon::freePort());
        HamlibRadio radio(predicter_.get());
        HamlibRotator rotator(predicter_.get());
        QSignalSpy radioErrors(&radio, &Radio::serialPortErrorSignal);
        QSignalSpy rotatorErrors(&rotator, &Rotator::serialPortErrorSignal);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Hamlib daemon at 127.0.0.1:\\d+: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Hamlib daemon at 127.0.0.1:\\d+: "));
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: OpenError");
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: OpenError");
        radio.start(address, 0, 0);
        rotator.start(address, 0, 0, 0, -1, false, true);
        QVERIFY(
            QTest::qWaitFor([&] { return radioErrors.count() == 1 && rotatorErrors.count() == 1; }, kWaitMs));
    }
};

QTEST_GUILESS_MAIN(TestHamlib)
#include "tst_hamlib.moc"
