#include "tracking/PredicterController.h"
#include "tracking/station/FT817Radio.h"
#include "tracking/station/FT847Radio.h"
#include "tracking/station/FT991Radio.h"
#include "tracking/station/ICOMRadio.h"
#include "tracking/station/TS2000Radio.h"
#include "tst_serialporthandler/PtyPair.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

constexpr int kWaitMs = 20000;
using RadioFactory = std::function<Radio*(PredicterController*)>;

template <class Model> RadioFactory factory() {
    return [](PredicterController* predicter) { return new Model(predicter); };
}

// Byte commands as spaced hexadecimal, text commands as they are.
QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

} // namespace

Q_DECLARE_METATYPE(RadioFactory)

// Each CAT radio against a pseudo-terminal: the exact bytes it writes when
// started, tuned by the tracking data and stopped.
class TestRadios : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<PredicterController> predicter_;

    // A tracking tick as the worker would publish it; the radios read only
    // the elevation and the downlink frequency.
    void tick(double elevationDeg, double downlinkHz) {
        emit predicter_->trackingDataSignal(123.0, elevationDeg, downlinkHz, 437345000.0 * 2 - downlinkHz,
                                            0.0, "00:01:00", "00:10:00");
    }

private slots:
    void init() { predicter_ = std::make_unique<PredicterController>(dir_.path() + "/", 1); }
    void cleanup() { predicter_.reset(); }

    void commandsOfEachModel_data() {
        QTest::addColumn<RadioFactory>("model");
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<QList<int>>("portSettings");
        QTest::addColumn<QByteArray>("started");
        QTest::addColumn<QByteArray>("tuned");
        QTest::addColumn<QByteArray>("stopped");
        // Started with offset 0 at the base frequency 437345000 Hz, then one
        // tick at 10 degrees with the downlink 3000 Hz above: the dial goes
        // to 437346500 Hz (1500 Hz below the signal).
        QTest::newRow("FT-817") << factory<FT817Radio>() << 9600 << QList<int>{9600, 0, 2, 0}
                                << hex("00 00 00 00 00  00 00 00 00 0F  0A 00 00 00 07  43 73 43 50 01"
                                       "  00 00 00 00 F5  00 00 00 00 05  00 00 00 00 8F")
                                << hex("00 00 00 00 00  00 00 00 00 0F  00 00 03 00 F5")
                                << hex("00 00 00 00 8F");
        QTest::newRow("FT-847") << factory<FT847Radio>() << 4800 << QList<int>{4800, 0, 2, 0}
                                << hex("00 00 00 00 00  0A 00 00 00 07  00 00 00 00 80")
                                << hex("00 00 00 00 00  43 73 46 50 01") << hex("00 00 00 00 80");
        QTest::newRow("FT-991") << factory<FT991Radio>() << 1200 << QList<int>{38400, 0, 1, 0}
                                << QByteArray("MD02;RC;") << QByteArray("FA437346500;") << QByteArray();
        QTest::newRow("FT-991 at 4800")
            << factory<FT991Radio>() << 4800 << QList<int>{4800, 0, 2, 0} << QByteArray("MD02;RC;")
            << QByteArray("FA437346500;") << QByteArray();
        QTest::newRow("ICOM") << factory<ICOMRadio>() << 38400 << QList<int>{19200, 0, 1, 0}
                              << hex("FE FE 00 E0 06 01 FD") << hex("FE FE 00 E0 05 00 65 34 37 04 FD")
                              << QByteArray();
        QTest::newRow("TS-2000") << factory<TS2000Radio>() << 19200 << QList<int>{19200, 0, 1, 1}
                                 << QByteArray("MD2;") << QByteArray("FA00437346500;") << QByteArray();
    }

    void commandsOfEachModel() {
        QFETCH(RadioFactory, model);
        QFETCH(int, baudRate);
        QFETCH(QList<int>, portSettings);
        QFETCH(QByteArray, started);
        QFETCH(QByteArray, tuned);
        QFETCH(QByteArray, stopped);
        PtyPair pty;
        QVERIFY(pty.start());
        std::unique_ptr<Radio> radio(model(predicter_.get()));
        QSignalSpy opened(radio.get(), &Radio::changePortSettings);
        QSignalSpy closed(radio.get(), &Radio::closePortSignal);
        QSignalSpy errors(radio.get(), &Radio::serialPortErrorSignal);

        radio->start(pty.nearPath(), baudRate, 0);
        const auto settings = opened.at(0).at(1).value<SerialPortSettings>();
        QCOMPARE((QList<int>{settings.baudRate, settings.parity, settings.stopBits, settings.flowControl}),
                 portSettings);
        QVERIFY(pty.waitForBytes(started.size()));
        QTest::qWait(400);
        QCOMPARE(pty.received.toHex(' '), started.toHex(' '));

        tick(10.0, 437348000.0);
        QCOMPARE(radio->currentFrequency(), 437346500L);
        QVERIFY(pty.waitForBytes(started.size() + tuned.size()));
        QTest::qWait(400);
        QCOMPARE(pty.received.mid(started.size()).toHex(' '), tuned.toHex(' '));

        // The last commands go out before the port closes, one second later.
        const qint64 stoppedAt = pty.elapsedMs();
        radio->stop();
        QVERIFY(closed.wait(kWaitMs));
        QVERIFY(pty.elapsedMs() - stoppedAt >= 900);
        QCOMPARE(pty.received.mid(started.size() + tuned.size()).toHex(' '), stopped.toHex(' '));
        tick(10.0, 437348000.0);
        QTest::qWait(400);
        QCOMPARE(pty.received.size(), started.size() + tuned.size() + stopped.size());
        QCOMPARE(errors.count(), 0);
    }

    // The elevation is truncated toward zero: -5.9 degrees is -5 (on and
    // tuned), -6.0 is -6 (off). Below, nothing is tuned.
    void switchesAtMinusFiveDegrees() {
        PtyPair pty;
        QVERIFY(pty.start());
        FT847Radio radio(predicter_.get());
        radio.start(pty.nearPath(), 9600, 0);
        const QByteArray started = hex("00 00 00 00 00  0A 00 00 00 07  00 00 00 00 80");
        QVERIFY(pty.waitForBytes(started.size()));
        tick(-6.0, 437345000.0);
        tick(-5.9, 437345000.0);
        tick(-6.0, 437345000.0);
        tick(-7.0, 437345000.0);
        const QByteArray passed = hex("00 00 00 00 00  43 73 43 50 01  00 00 00 00 80");
        QVERIFY(pty.waitForBytes(started.size() + passed.size()));
        QTest::qWait(700);
        QCOMPARE(pty.received.mid(started.size()).toHex(' '), passed.toHex(' '));
    }

    // With the VFO at 437343500 Hz, a dial of 437350000 Hz is out of the
    // clarifier window: the VFO moves 5000 Hz beyond it and the clarifier
    // takes -5000 Hz. Then a small step stays on the clarifier.
    void ft817MovesTheVfoAcrossTheClarifierWindow() {
        PtyPair pty;
        QVERIFY(pty.start());
        FT817Radio radio(predicter_.get());
        radio.start(pty.nearPath(), 9600, 0, false);
        const QByteArray started = hex("0A 00 00 00 07  43 73 43 50 01  00 00 00 00 F5  00 00 00 00 05");
        QVERIFY(pty.waitForBytes(started.size()));
        tick(20.0, 437351500.0);
        tick(20.0, 437354160.0);
        const QByteArray tuned = hex("43 73 55 00 01  01 00 05 00 F5  01 00 02 34 F5");
        QVERIFY(pty.waitForBytes(started.size() + tuned.size()));
        QCOMPARE(pty.received.mid(started.size()).toHex(' '), tuned.toHex(' '));
    }

    // 500 MHz is the FT-817's top VFO setting and beyond the FT-847's range.
    void frequencyLimits() {
        {
            PtyPair pty;
            QVERIFY(pty.start());
            FT817Radio ft817(predicter_.get());
            ft817.start(pty.nearPath(), 9600, 500000000 - 437345000 + 1500, false);
            QVERIFY(pty.waitForBytes(20));
            QCOMPARE(pty.received.mid(5, 5).toHex(' '), hex("50 00 00 00 01").toHex(' '));
        }
        PtyPair pty;
        QVERIFY(pty.start());
        FT847Radio ft847(predicter_.get());
        ft847.start(pty.nearPath(), 9600, 0, false);
        QTest::ignoreMessage(QtWarningMsg, "Invalid frequency, it should be less than 500 MHz");
        tick(30.0, 500001500.0);
        QVERIFY(pty.waitForBytes(10));
        QTest::qWait(700);
        QCOMPARE(pty.received.toHex(' '), hex("0A 00 00 00 07  00 00 00 00 00").toHex(' '));
    }

    // The port goes away during a pass: one error, the radio stops and
    // closes the port a second later, and later ticks send nothing.
    void aPortLostDuringAPassStopsTheRadio() {
        PtyPair pty;
        QVERIFY(pty.start());
        FT991Radio radio(predicter_.get());
        QSignalSpy errors(&radio, &Radio::serialPortErrorSignal);
        QSignalSpy closed(&radio, &Radio::closePortSignal);
        radio.start(pty.nearPath(), 9600, 0);
        tick(12.0, 437345000.0);
        QVERIFY(pty.waitForBytes(20));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Serial port .* disappeared"));
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: ResourceError");
        pty.vanish();
        for (int second = 0; second < 15 && errors.isEmpty(); ++second) {
            tick(12.0, 437345000.0 + second);
            QTest::qWait(1000);
        }
        QCOMPARE(errors.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return closed.count() == 1; }, kWaitMs));
        tick(12.0, 437345000.0);
        QTest::qWait(500);
        QCOMPARE(errors.count(), 1);
    }

    void anUnknownPortStopsTheRadio() {
        FT817Radio radio(predicter_.get());
        QSignalSpy errors(&radio, &Radio::serialPortErrorSignal);
        QSignalSpy closed(&radio, &Radio::closePortSignal);
        QTest::ignoreMessage(QtWarningMsg, "Serial port /dev/ttyTIDEWATCH9: no such device");
        QTest::ignoreMessage(QtWarningMsg, "Serial port error: DeviceNotFoundError");
        radio.start("/dev/ttyTIDEWATCH9", 9600, 0);
        QCOMPARE(errors.count(), 1);
        QVERIFY(closed.wait(kWaitMs));
    }
};

QTEST_GUILESS_MAIN(TestRadios)
#include "tst_radios.moc"
