/*
 * Checks that several device changes in quick succession lead to a single refresh of the audio and
 * serial lists, and only after a quiet time. A fake source counts its serial reads, signal spies
 * count the refreshes, and a timer measures the delay since the last change.
 */
#include "app/DeviceChangeWatcher.h"
#include "app/DeviceDiscovery.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct CountedDevices : DeviceSource {
    int* serialReads;

    explicit CountedDevices(int* reads) : serialReads(reads) {}
    QStringList audioInputNames() const override { return {}; }
    QStringList serialPortNames() const override {
        ++*serialReads;
        // The name carries the number of the read, so the list shows which read filled it.
        return {"/dev/ttyUSB" + QString::number(*serialReads)};
    }
};

} // namespace

class TestDeviceChangeWatcher : public QObject {
    Q_OBJECT

private slots:
    // The udev monitor calls the same slot; it needs no device here.
    void aBurstOfChangesRefreshesBothListsOnceAfterItSettles() {
        int serialReads = 0;
        DeviceDiscovery discovery(std::make_unique<CountedDevices>(&serialReads));
        DeviceChangeWatcher watcher(&discovery);
        QSignalSpy audioRefreshes(&discovery, &DeviceDiscovery::audioDeviceCountChanged);
        QSignalSpy serialRefreshes(&discovery, &DeviceDiscovery::serialPortCountChanged);

        QElapsedTimer sinceLast;
        for (int change = 0; change < 3; ++change) {
            if (change > 0) {
                QTest::qWait(100);
            }
            // Restarted before each call, so the time measured runs from the last change and is
            // not shorter than the watcher's own wait.
            sinceLast.start();
            watcher.devicesChanged();
        }
        QTRY_COMPARE_WITH_TIMEOUT(serialRefreshes.count(), 1, 10000);
        // Without the restart the refresh would come 400 ms after the last change.
        QVERIFY2(sinceLast.elapsed() >= 550, qPrintable(QString::number(sinceLast.elapsed())));
        QCOMPARE(audioRefreshes.count(), 1);
        QCOMPARE(discovery.serialPorts()->stringList(), QStringList({"/dev/ttyUSB2"}));

        // A further second shows that no late refresh follows. The two reads are the one at
        // construction and the one refresh.
        QTest::qWait(1000);
        QCOMPARE(serialRefreshes.count(), 1);
        QCOMPARE(serialReads, 2);
    }
};

QTEST_GUILESS_MAIN(TestDeviceChangeWatcher)
#include "tst_devicechangewatcher.moc"
