/*
 * Checks how raw battery panel bytes become calibrated currents and temperatures, from a single
 * 20-byte panel up to the 128-byte packet that carries four of them. The panel and packet tests go
 * through fromBytes and the getters, while the numeric edge cases call BatteryCalibration directly
 * with a panel number counted from 1. A function ending in _data fills the rows that Qt Test feeds
 * to the function of the same name without the ending.
 */
#include "obc-packet-helpers/BatteryCalibration.h"
#include "obc-packet-helpers/BatteryPacketV.h"

#include <QtTest>

#include <climits>

using namespace k1obc;

// VEX-1's battery panels: raw ADC readings converted with each panel's
// calibration. Expected values are worked out by hand from the calibration
// formulas and tables.
class TestBatteryTelemetry : public QObject {
    Q_OBJECT

private slots:
    void panelReadingsConvertWithEveryCalibration() {
        // valid, bus 0, time, current 33000, reference 40000, sensors 20000, 10000, 25000, 15000, 20000
        const auto panel = BatteryTelemetryV::fromBytes(
            QByteArray::fromHex("01 00 78563412 e880 409c 204e 1027 a861 983a 204e"));
        QVERIFY(panel.valid());
        QCOMPARE(panel.oneWireBus(), quint16(1));
        QCOMPARE(panel.timestamp(), quint32(0x12345678));
        // One raw reading yields a list of four values, one per panel calibration. The extra
        // parentheses keep the commas of the braced list from splitting the macro's arguments.
        QCOMPARE(panel.current_mA(), (QList<int>{-3, -3, -2, -4}));
        QCOMPARE(panel.temperature1_mC(), (QList<int>{25500, 23352, 23637, 22421}));
        QCOMPARE(panel.temperature2_mC(), (QList<int>{-21215, -23760, -22480, -23947}));
        QCOMPARE(panel.temperature3_mC(), (QList<int>{42473, 40783, 41936, 41679}));
        QCOMPARE(panel.temperature4_mC(), (QList<int>{-1221, -4124, -3273, -4047}));
        // Sensors 1 and 5 both read 20000 against the same reference, yet the first calibration
        // gives 25500 for one and 17079 for the other, so the conversion depends on the sensor as
        // well as on the panel.
        QCOMPARE(panel.temperature5_mC(), (QList<int>{17079, 14503, 14801, 13960}));
    }

    void currentTruncatesTowardZero_data() {
        QTest::addColumn<int>("reading");
        QTest::addColumn<QList<int>>("current_mA");
        // Negative results are where truncation and rounding down differ: a current between -306
        // and -305 has to come out as -305.
        QTest::newRow("0") << 0 << QList<int>{-305, -308, -306, -308};
        QTest::newRow("65535") << 65535 << QList<int>{294, 297, 298, 295};
    }
    void currentTruncatesTowardZero() {
        QFETCH(int, reading);
        QFETCH(QList<int>, current_mA);
        QList<int> values;
        for (int panel = 1; panel <= BatteryCalibration::panelCount; ++panel)
            values << BatteryCalibration::current_mA(quint16(reading), panel);
        QCOMPARE(values, current_mA);
    }

    void readingsWithoutARealTemperature_data() {
        QTest::addColumn<int>("reading");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("sensor");
        QTest::addColumn<int>("temperature_mC");
        QTest::newRow("negative radicand reads the apex") << 7000 << 1000 << 1 << 1 << 3383809;
        QTest::newRow("zero reference reads the apex") << 20000 << 0 << 2 << 4 << 3383809;
        QTest::newRow("all zero reads the apex") << 0 << 0 << 1 << 1 << 3383809;
        // A reading this far above its reference drives the result below what an int can hold, and
        // INT_MIN is expected instead of a wrapped number.
        QTest::newRow("beyond the int range saturates") << 65535 << 1 << 1 << 3 << INT_MIN;
    }
    void readingsWithoutARealTemperature() {
        QFETCH(int, reading);
        QFETCH(int, reference);
        QFETCH(int, panel);
        QFETCH(int, sensor);
        QFETCH(int, temperature_mC);
        QCOMPARE(BatteryCalibration::temperature_mC(quint16(reading), quint16(reference), panel, sensor),
                 temperature_mC);
    }

    void validityAndBusByte_data() {
        QTest::addColumn<int>("validity");
        QTest::addColumn<int>("bus");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("oneWireBus");
        QTest::newRow("valid") << 1 << 0 << true << 1;
        // Rejecting 2 shows that the byte must equal 1 and not merely be non-zero.
        QTest::newRow("two is not valid") << 2 << 3 << false << 4;
        // The bus number is the stored byte plus one and is wider than a byte, so 255 gives 256
        // instead of wrapping to 0.
        QTest::newRow("zero is not valid") << 0 << 255 << false << 256;
    }
    void validityAndBusByte() {
        QFETCH(int, validity);
        QFETCH(int, bus);
        QFETCH(bool, valid);
        QFETCH(int, oneWireBus);
        QByteArray bytes(20, 0);
        bytes[0] = char(validity);
        bytes[1] = char(bus);
        const auto panel = BatteryTelemetryV::fromBytes(bytes);
        QCOMPARE(panel.valid(), valid);
        QCOMPARE(int(panel.oneWireBus()), oneWireBus);
    }

    void packetHoldsFourPanels() {
        QByteArray frame(128, 0);
        frame[0] = char(131);
        frame.replace(1, 4, QByteArray::fromHex("00000060"));
        // Panels start at byte 5 and take 20 bytes each, with the bus in their second byte. The
        // third panel's bus lands at 5 + 40 + 1 = 46, is stored as 20 and reads back as 21.
        for (int panel = 0; panel < 4; ++panel)
            frame[5 + 20 * panel + 1] = char(10 * panel);
        frame.replace(118, 10, QByteArray(10, '\x77'));
        const auto packet = BatteryPacketV::fromBytes(frame);
        QCOMPARE(packet.packetType(), quint8(131));
        QCOMPARE(packet.timestamp(), quint32(0x60000000));
        QCOMPARE((QList<int>{packet.panel1().oneWireBus(), packet.panel2().oneWireBus(),
                             packet.panel3().oneWireBus(), packet.panel4().oneWireBus()}),
                 (QList<int>{1, 11, 21, 31}));
        QCOMPARE(packet.signature(), QByteArray(10, '\x77'));
    }
};

QTEST_GUILESS_MAIN(TestBatteryTelemetry)
#include "tst_batterytelemetry.moc"
