/*
 * Drives a PredicterController through its public calls and watches it through signal spies and
 * its tracking() and loading() getters. The tests make the download fail on purpose, so the
 * elements come from a manual file written into a fresh folder. Results arrive later through the
 * event loop, so the tests wait on a spy or poll with qWaitFor instead of checking right after a
 * call. The cases cover a full tracking run, the signals that report an end state, and deletion
 * while tracking is on.
 */
#include "tracking/PredicterController.h"
#include "tracking/TleFolder.h"
#include "tst_predicterworker/TleBuilder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Upper limit in milliseconds for one wait. A wait returns as soon as its condition holds, so only
// a failing test spends all of it.
constexpr int kWaitMs = 20000;
// A loopback port nobody listens on: the download fails and "manual.txt"
// is used.
const QString kUnreachableHost = QStringLiteral("127.0.0.1:1");

} // namespace

// The controller with its worker thread, as the program wires it.
class TestPredicterController : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString folderWithManual(const QByteArray& elements) {
        // The counter gives each call its own folder ("tle1/", "tle2/"), so a data row cannot pick
        // up the manual file of an earlier row. Empty elements still leave an existing, empty
        // file.
        static int count = 0;
        const QString folder = dir_.path() + QStringLiteral("/tle%1/").arg(++count);
        QDir().mkpath(folder);
        QFile manual(TleFolder(folder).manualPath());
        if (manual.open(QIODevice::WriteOnly)) {
            manual.write(elements);
        }
        return folder;
    }

private slots:
    void tracksAndRelays() {
        TleBuilder set;
        set.satId = 100123;
        PredicterController controller(folderWithManual(set.entry()), 1);
        QVERIFY(!controller.tracking());
        QVERIFY(!controller.loading());
        QSignalSpy trackingChanged(&controller, &PredicterController::trackingChanged);
        QSignalSpy loadingChanged(&controller, &PredicterController::loadingChanged);
        QSignalSpy data(&controller, &PredicterController::trackingDataSignal);
        QSignalSpy nextPass(&controller, &PredicterController::nextPassSignal);

        controller.changeElementHost(kUnreachableHost);
        controller.changeSatID(100123);
        controller.changeStation(47.0, -19.0, 120);
        controller.newBaseFrequency(437150000UL);
        controller.changePrefix(QStringLiteral("kelpp"));
        controller.updateTLE();
        QVERIFY(QTest::qWaitFor([&] { return controller.tracking(); }, kWaitMs));
        QVERIFY(!controller.loading());
        // Loading was off before the update and is off again now, so it must have been reported at
        // least twice: on, then off.
        QVERIFY(loadingChanged.size() >= 2);

        QVERIFY(data.wait(kWaitMs));
        const QList<QVariant> tick = data.first();
        QCOMPARE(tick.size(), 7);
        // Downlink and uplink are shifted by equal and opposite amounts around the base frequency,
        // so their sum stays at 874300000 Hz wherever the satellite is.
        QVERIFY(std::fabs(tick.at(2).toDouble() + tick.at(3).toDouble() - 2.0 * 437150000.0) < 1e-3);
        QVERIFY(tick.at(4).toDouble() != 0.0);

        controller.requestNextPass();
        QVERIFY(nextPass.wait(kWaitMs));
        QVERIFY(!nextPass.first().at(0).value<QList<uint>>().isEmpty());

        const int changes = trackingChanged.size();
        controller.stopTracking();
        QVERIFY(QTest::qWaitFor([&] { return !controller.tracking(); }, kWaitMs));
        QCOMPARE(trackingChanged.size(), changes + 1);
    }

    void relaysTheEndStates_data() {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QByteArray>("signal");
        TleBuilder decayed;
        decayed.meanMotionRevPerDay = 16.0;
        decayed.meanMotionDotRevPerDay2 = 0.01;
        decayed.epoch = QDateTime::currentDateTimeUtc().addDays(-10);
        TleBuilder equatorial;
        equatorial.inclinationDeg = 0.0;
        // The SIGNAL() text lets a row carry the expected signal as data, since QSignalSpy also
        // accepts a signal by its text.
        QTest::newRow("no elements") << QByteArray() << QByteArray(SIGNAL(tleErrorSignal()));
        QTest::newRow("decayed") << decayed.entry() << QByteArray(SIGNAL(decayedSignal()));
        QTest::newRow("never visible") << equatorial.entry() << QByteArray(SIGNAL(neverVisibleSignal()));
    }

    void relaysTheEndStates() {
        QFETCH(QByteArray, elements);
        QFETCH(QByteArray, signal);
        PredicterController controller(folderWithManual(elements), TleBuilder().satId);
        QSignalSpy reported(&controller, signal.constData());
        controller.changeElementHost(kUnreachableHost);
        controller.updateTLE();
        QVERIFY(reported.wait(kWaitMs));
        // Both flags are polled because they may settle only after the signal has been delivered.
        QVERIFY(QTest::qWaitFor([&] { return !controller.tracking() && !controller.loading(); }, kWaitMs));
    }

    void destroysWhileTracking() {
        auto* controller =
            new PredicterController(folderWithManual(TleBuilder().entry()), TleBuilder().satId);
        controller->changeElementHost(kUnreachableHost);
        controller->updateTLE();
        QVERIFY(QTest::qWaitFor([&] { return controller->tracking(); }, kWaitMs));
        // Nothing is compared afterwards: the test passes when the destructor returns without a
        // crash or a hang.
        delete controller;
    }
};

QTEST_GUILESS_MAIN(TestPredicterController)
#include "tst_predictercontroller.moc"
