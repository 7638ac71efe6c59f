/*
 * Checks how SDRThread guards its starts and stops, keeps its frequencies and links a decoder and
 * a tracker to the worker. Two small QObjects take the place of the decoder and the tracker, and a
 * recording or a slow source that of the dongle. Tests of what the object does within a call leave
 * the thread unstarted; the others start it and wait for its signals. Where a decoder or tracker
 * is used it is declared before the thread, and so outlives it.
 */
#include "frontends/SDRThread.h"
#include "frontends/simulation/SignalGenerator.h"
#include "frontends/sources/IqFileSource.h"
#include "tst_sdrthread/SlowOpenSource.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <random>
#include <thread>

// Stand-ins with the decoder's and the tracker's signal and slot names.
class StandInDecoder : public QObject {
    Q_OBJECT
public slots:
    void decodablePacketReceived(const QDateTime&, const QString& source,
                                 const QString& packetUpperHexString) {
        // Source and bytes go into one string, so a single lookup checks both; the time of
        // reception is left out because it differs from run to run.
        frames << source + QLatin1Char(' ') + packetUpperHexString;
    }
signals:
    void newDataRate(uint newDataRateBPS);
    void newPacketLength(uint newPacketLengthBytes);
    void resetDemodulators();
    void newSatelliteEcho(SatelliteChanger::Satellites satellite);

public:
    QStringList frames;
};

class StandInTracker : public QObject {
    Q_OBJECT
signals:
    // The argument doppler100 carries the shift in Hz for a 100 MHz carrier, and the receiver has
    // to scale it to its own frequency.
    void trackingDataSignal(double azimuth, double elevation, double downlink_freq, double uplink_freq,
                            double doppler100, QString nextAOSQS, QString nextLOSQS);
};

namespace {

std::unique_ptr<SampleSource> recordingSource(const QString& path) {
    // With false the recording plays as fast as it can be processed and not in real time.
    return std::make_unique<IqFileSource>(IqFileSourceSettings{path.toStdString(), false});
}

} // namespace

class TestSDRThread : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qRegisterMetaType<std::complex<float>>();
        qRegisterMetaType<SatelliteChanger::Satellites>("Satellites");
    }

    void deviceIndexBeyondListIsRefused() {
        SDRThread thread(recordingSource(QStringLiteral("/nonexistent.iq")));
        QSignalSpy changed(&thread, &SDRThread::sdrDevicesChanged);
        thread.refreshSdrDevices();
        QCOMPARE(changed.count(), 1);
        // The recording counts as one device although its file does not exist, so index 0 is valid
        // and index 1 is the first one beyond the list.
        QCOMPARE(thread.sdrDevicesModel()->rowCount(), 1);
        QSignalSpy invalid(&thread, &SDRThread::invalidSdrDeviceIndex);
        QSignalSpy started(&thread, &SDRThread::startSignal);
        // The thread was not started, so the refusal has to happen inside this call and cannot
        // come from the worker.
        thread.startReading(1, 0.0, 0, false);
        QCOMPARE(invalid.count(), 1);
        QCOMPARE(started.count(), 0);
        QVERIFY(!thread.isReading());
    }

    void noDongleCannotConnect() {
        SDRThread thread;
        thread.start();
        QSignalSpy cannotConnect(&thread, &SDRThread::cannotConnectToSDRSignal);
        // Must precede the start, as the worker may warn at once; the test also fails if the
        // warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "Cannot connect to SDR");
        thread.startReading(-1, 0.0, 0, false);
        // The reading flag goes up within startReading() and comes down again when the failure is
        // reported.
        QVERIFY(thread.isReading());
        QVERIFY(cannotConnect.wait());
        QVERIFY(!thread.isReading());
    }

    void dopplerFollowsTrackerOnlyWhenAutomatic() {
        StandInDecoder decoder;
        StandInTracker tracker;
        SDRThread thread(&decoder, &tracker, recordingSource(QStringLiteral("/nonexistent.iq")));
        thread.refreshSdrDevices();
        QSignalSpy frequency(&thread, &SDRThread::currentFrequencyChanged);
        // Automatic correction has not been switched on yet, so this shift must leave the Doppler
        // frequency at 0.
        emit tracker.trackingDataSignal(0, 0, 0, 0, 1000.0, {}, {});
        QCOMPARE(thread.dopplerFrequency(), 0);

        thread.start();
        QSignalSpy cannotConnect(&thread, &SDRThread::cannotConnectToSDRSignal);
        // The last argument switches automatic correction on. The missing file makes the start
        // fail, but the setting outlasts the failure and the emissions below still take effect.
        thread.startReading(0, 0.0, 0, true);
        QVERIFY(cannotConnect.wait());
        // 1000 Hz at 100 MHz is 4373.45 Hz at 437345000 Hz, truncated.
        emit tracker.trackingDataSignal(0, 0, 0, 0, 1000.0, {}, {});
        // The same shift a second time changes nothing, so the count below stays at 1.
        emit tracker.trackingDataSignal(0, 0, 0, 0, 1000.0, {}, {});
        QCOMPARE(thread.dopplerFrequency(), 4373);
        QCOMPARE(thread.currentFrequency(), 437345000L + 4373);
        QCOMPARE(frequency.count(), 1);
    }

    void frequencyChangesAreAnnouncedOnce() {
        SDRThread thread(recordingSource(QStringLiteral("/nonexistent.iq")));
        QSignalSpy frequency(&thread, &SDRThread::currentFrequencyChanged);
        thread.setOffset(500);
        thread.setOffset(500);
        QCOMPARE(frequency.count(), 1);
        // A new thread object is tuned to 437345000 Hz, and the offset of 500 Hz is added to that.
        QCOMPARE(thread.currentFrequency(), 437345500L);
        thread.setDopplerFrequency(-500);
        thread.setDopplerFrequency(-500);
        QCOMPARE(frequency.count(), 2);
        // The Doppler shift of -500 Hz cancels the offset of 500 Hz.
        QCOMPARE(thread.currentFrequency(), 437345000L);
        QSignalSpy toWorker(&thread, &SDRThread::newBaseFrequencies);
        thread.newBaseFrequenciesSlot(437162500, -12500);
        QCOMPARE(toWorker.count(), 1);
        QCOMPARE(frequency.count(), 3);
        // The earlier 500 and -500 Hz leave no net trace: 437162500 - 12500 = 437150000 Hz.
        QCOMPARE(thread.currentFrequency(), 437162500L - 12500);
    }

    void stopWhileIdleOnlyClearsFlags() {
        SDRThread thread(recordingSource(QStringLiteral("/nonexistent.iq")));
        thread.start();
        QSignalSpy stop(&thread, &SDRThread::stopSignal);
        thread.stopReading();
        // The stop is signalled even though nothing is being read.
        QCOMPARE(stop.count(), 1);
        QVERIFY(!thread.isReading());
    }

    // A stop, or the end of the program, while the source is still being
    // opened must win over the start: no streaming afterwards, the source
    // closed, and the thread can be waited for.
    void stopWinsWhileSourceOpens_data() {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("stopReading") << false;
        QTest::newRow("destructor") << true;
    }
    // Two semaphores fix the order of events: the source reports that open() was entered, the test
    // asks for the stop, and only then is open() allowed to return. A start that ignored the stop
    // would go on to deliver buffers.
    void stopWinsWhileSourceOpens() {
        QFETCH(bool, destroy);
        // The source keeps a reference to the probe, which therefore has to be declared before the
        // thread and outlive it.
        SlowOpenProbe probe;
        auto thread = std::make_unique<SDRThread>(std::make_unique<SlowOpenSource>(probe));
        thread->start();
        thread->refreshSdrDevices();
        thread->startReading(0, 0.0, 0, false);
        // Without this wait the stop could arrive before the worker has begun to open the source,
        // and the case would not be tested.
        QVERIFY(probe.openEntered.tryAcquire(1, 10000));
        if (destroy) {
            // The open ends while the destructor waits for the thread.
            std::thread release([&probe] {
                // reset() blocks this thread, so a helper has to release the open; the delay gives
                // the destructor time to start waiting.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                probe.openReleased.release();
            });
            thread.reset();
            release.join();
        } else {
            thread->stopReading();
            probe.openReleased.release();
            // The source is closed on the SDR thread, some time after stopReading() has returned.
            QTRY_COMPARE_WITH_TIMEOUT(probe.closes.load(), 1, 10000);
            QVERIFY(!thread->isReading());
        }
        QCOMPARE(probe.buffersDelivered.load(), 0);
        // An open that succeeded must be matched by one close, whichever way the reading ended.
        QCOMPARE(probe.closes.load(), probe.opens.load());
    }

    void recordingFramesReachTheDecoder() {
        std::mt19937 random(5);
        std::vector<std::uint8_t> frame(268);
        for (auto& byte : frame) {
            byte = static_cast<std::uint8_t>(random());
        }
        SignalGeneratorSettings settings;
        settings.carrier.offsetHz = 12500.0;
        settings.ebN0Db = 20.0;
        SignalGenerator generator(settings);
        generator.addGap(0.05);
        generator.addBurst(5000.0, frame);
        generator.addGap(0.05);
        const std::vector<std::uint8_t> iq = generator.toIq();
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("pass.iq")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(iq.data()), static_cast<qint64>(iq.size()));
        file.close();

        StandInDecoder decoder;
        StandInTracker tracker;
        SDRThread thread(&decoder, &tracker, recordingSource(file.fileName()));
        thread.start();
        thread.refreshSdrDevices();
        thread.newBaseFrequenciesSlot(437332500, 12500);
        // The satellite is announced before the start, because a length of 268 bytes is among
        // those accepted for KELP-1.
        emit decoder.newSatelliteEcho(SatelliteChanger::Satellites::KELP1);
        thread.startReading(0, 0.0, 0, false);
        const QString expected =
            QStringLiteral("SDR 5000 BPS ") +
            QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(frame.data()), 268).toHex().toUpper());
        // Frames arrive through the event loop, which this macro keeps running. It looks for the
        // expected one among all received, as receivers for other rates may report something too.
        QTRY_VERIFY(decoder.frames.contains(expected));

        emit decoder.newDataRate(5000);
        emit decoder.newPacketLength(522);
        // Read back without waiting: decoder and thread object live in the same thread, so the
        // signals act directly.
        QCOMPARE(thread.dataRate(), 5000);
        QCOMPARE(thread.packetLength(), 522);
    }
};

QTEST_GUILESS_MAIN(TestSDRThread)
#include "tst_sdrthread.moc"
