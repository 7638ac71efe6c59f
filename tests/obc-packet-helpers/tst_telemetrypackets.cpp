/*
 * Checks how the telemetry and beacon classes turn bytes into values and back. Small tests take
 * single status bytes, the exchange of panel slots and the choice by active computer; the larger
 * ones fill a zeroed 128-byte frame at fixed offsets, decode it and compare the fields. Packets
 * begin with the type byte and a four-byte time and end with a ten-byte signature at offset 118.
 * Numbers are little-endian except the three-byte ones, which are big-endian. The offsets are
 * absolute within the frame, so a change of one record's size moves all those behind it.
 */
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/BeaconPacketPV.h"
#include "obc-packet-helpers/OnboardTelemetryPacketPV.h"
#include "obc-packet-helpers/PcuTelemetryPacket.h"
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"

#include <QtTest>

using namespace k1obc;
using Satellites = SatelliteChanger::Satellites;

namespace {

// Writes hexadecimal bytes into a hand-built frame at a table offset.
void place(QByteArray& frame, int offset, const char* hex) {
    // fromHex skips the spaces, so the literals can be grouped by field. As many bytes are
    // replaced as are inserted, which keeps the frame at its length provided the bytes end within
    // it.
    const QByteArray bytes = QByteArray::fromHex(hex);
    frame.replace(offset, bytes.size(), bytes);
}

// The expected entries are built through the setters and compared with decoded ones. The wire byte
// is halved and 131 subtracted: 0x44 is 68, and 34 - 131 gives -97 dBm.
AcknowledgedCommand ack(quint16 id, qint16 dBm) {
    AcknowledgedCommand entry;
    entry.setCommandId(id);
    entry.setReceivedRssi(dBm);
    return entry;
}

} // namespace

// Telemetry1 to Telemetry3 and the beacons: status bytes, the VEX-1 panel
// exchange, the PV selections, and whole frames built by hand from the tables.
class TestTelemetryPackets : public QObject {
    Q_OBJECT

private slots:
    void solarPanelStatusByte_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("panelId");
        QTest::addColumn<QString>("antenna");
        // The top three bits, 011, are panel 3, and the next two, 10, read as X.
        QTest::newRow("0b01110000") << 0b01110000 << 3 << "X";
        QTest::newRow("0b00101000") << 0b00101000 << 1 << "1";
        // The low three bits are set here and in the next row but must influence neither value.
        QTest::newRow("0b11110111") << 0b11110111 << 7 << "X";
        QTest::newRow("0b00000111") << 0b00000111 << 0 << "0";
    }
    void solarPanelStatusByte() {
        QFETCH(int, byte);
        QFETCH(int, panelId);
        QFETCH(QString, antenna);
        const SolarPanelStatus status = SolarPanelStatus::fromBytes(QByteArray(1, char(byte)));
        QCOMPARE(status.solarPanelId(), panelId);
        QCOMPARE(status.antennaStatus(), antenna);
    }

    void antennaStatusLooksAtTheFirstCharacterOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte");
        // The starting byte has the antenna bits 10. The text 1 writes 01, X writes 11 and 0
        // writes 00, while any other text, even an empty one, ends with 10 as before. The panel
        // bits 101 and the low bits 101 stay the same throughout.
        QTest::newRow("1") << "1" << 0b10101101;
        QTest::newRow("X and more") << "Xyz" << 0b10111101;
        QTest::newRow("0") << "0" << 0b10100101;
        QTest::newRow("other character") << "2" << 0b10110101;
        QTest::newRow("empty") << "" << 0b10110101;
    }
    void antennaStatusLooksAtTheFirstCharacterOnly() {
        QFETCH(QString, text);
        QFETCH(int, byte);
        SolarPanelStatus status = SolarPanelStatus::fromBytes(QByteArray(1, char(0b10110101)));
        status.setAntennaStatus(text);
        QCOMPARE(int(status.wireBytes()[0]), byte);
    }

    // Each part starts from a byte with neighbouring bits set, changes one group and compares the
    // whole byte, so a setter that clears or spills into other bits is noticed.
    void bitGroupSettersKeepTheOtherBits() {
        SolarPanelStatus panel = SolarPanelStatus::fromBytes(QByteArray(1, char(0b00011111)));
        // 13 is 1101 in binary and the group has three bits, so 101 is stored, and the fourth bit
        // is cut off instead of reaching a neighbour.
        panel.setSolarPanelId(13);
        QCOMPARE(int(panel.wireBytes()[0]), 0b10111111);

        PcuDeploymentStatus deployment = PcuDeploymentStatus::fromBytes(QByteArray(1, char(0x10)));
        // One bit is kept of the number: 3 sets the switch, 2 clears it. Bit 0x10 survives both
        // calls.
        deployment.setSwitch1(3);
        QCOMPARE(int(deployment.wireBytes()[0]), 0x90);
        deployment.setSwitch1(2);
        QCOMPARE(int(deployment.wireBytes()[0]), 0x10);

        ComTxStatus tx = ComTxStatus::fromBytes(QByteArray(1, char(0xfe)));
        QCOMPARE(tx.dataRate(), ComTxDatarate_125000bps);
        QCOMPARE(tx.powerLevel(), ComTxPowerLevel_100mW);
        tx = ComTxStatus::fromBytes(QByteArray(1, char(0x01)));
        // 9 is cast in as a plain number; the byte expected below shows what remains of it next to
        // the power level.
        tx.setDataRate(ComTxDatarate(9));
        tx.setPowerLevel(ComTxPowerLevel_50mW);
        QCOMPARE(int(tx.wireBytes()[0]), 0b00111011);

        SpectrumAnalyzerStatus analyzer = SpectrumAnalyzerStatus::fromBytes(QByteArray(1, char(0xff)));
        QCOMPARE(analyzer.voltage_30mV(), 127);
        QCOMPARE(analyzer.works(), 1);
        // The voltage takes the upper seven bits and works the lowest: 110 * 2 + 1 = 221, which is
        // 0b11011101.
        analyzer.setVoltage_30mV(110);
        QCOMPARE(int(analyzer.wireBytes()[0]), 0b11011101);

        DiagnosticStatus diagnostic = DiagnosticStatus::fromBytes(QByteArray(1, char(0x23)));
        QCOMPARE(diagnostic.energyMode(), EnergyMode_Saving);
        // The energy mode sits in the top three bits, where 001 turns into 010. The file system
        // flag adds 0x08, and the low bits 011 stay, which gives 0x4b.
        diagnostic.setEnergyMode(EnergyMode_Emergency);
        diagnostic.setFilesystemOk(1);
        QCOMPARE(int(diagnostic.wireBytes()[0]), 0x4b);
    }

    void vex1ExchangesTheFrontAndLeftSlots_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<bool>("exchanged");
        QTest::newRow("KELP-1") << Satellites::KELP1 << false;
        QTest::newRow("KELP-P") << Satellites::KELPP << false;
        QTest::newRow("VEX-1") << Satellites::VEX1 << true;
        QTest::newRow("unset") << Satellites::UNSET << false;
    }
    // Marks two 17-byte panel slots with different times and status bytes and decodes the frame
    // for each satellite. The slot at 22 is front and the one at 56 is left, except for VEX-1,
    // where they trade places.
    void vex1ExchangesTheFrontAndLeftSlots() {
        QFETCH(Satellites, satellite);
        QFETCH(bool, exchanged);
        QByteArray frame(128, 0);
        frame[0] = 1;
        place(frame, 22, "4c4c4c4c");
        // The status is the last byte of a slot, 22 + 16 = 38. 0x28 carries panel number 1, and
        // 0xa8 at 72 carries 5, which shows that status bytes move together with the times.
        place(frame, 38, "28");
        place(frame, 56, "46464646");
        place(frame, 72, "a8");
        place(frame, 118, "00112233445566778899");
        const auto packet = SolarPanelTelemetryPacket::fromFrame(frame, satellite);
        const quint32 panelL = 0x4c4c4c4c;
        const quint32 panelF = 0x46464646;
        QCOMPARE(packet.front().timestamp(), exchanged ? panelF : panelL);
        QCOMPARE(packet.left().timestamp(), exchanged ? panelL : panelF);
        QCOMPARE(packet.left().status().solarPanelId(), exchanged ? 1 : 5);
        QCOMPARE(packet.signature().toHex(), QByteArray("00112233445566778899"));
        // The remaining comparisons cover the frame around the two slots: the bytes before 22, the
        // slot from 39 to 55 and everything from 73 on. The exchange must leave them as they were.
        QCOMPARE(packet.toByteArray().left(22), frame.left(22));
        QCOMPARE(packet.toByteArray().mid(39, 17), frame.mid(39, 17));
        QCOMPARE(packet.toByteArray().mid(73), frame.mid(73));
    }

    void pvRecordsFollowTheActiveComputer_data() {
        QTest::addColumn<int>("boardStatus");
        QTest::addColumn<int>("rtccTemperature");
        QTest::addColumn<int>("gyroscopeX");
        QTest::addColumn<QList<int>>("selectedStatus");
        QTest::newRow("computer 1") << 0x00 << -5 << 111 << QList<int>{0, 0, 0};
        QTest::newRow("computer 2") << 0x02 << 40 << 222 << QList<int>{0, 0, 0};
        // Bits 0x80, 0x20 and 0x08 belong to the motion sensor, flash and clock of computer 1, and
        // 0x40, 0x10 and 0x04 to those of computer 2. Bit 0x02 names the active computer.
        QTest::newRow("computer 1, its own flags set") << 0xa8 << -5 << 111 << QList<int>{1, 1, 1};
        QTest::newRow("computer 2, its own flags set") << 0x56 << 40 << 222 << QList<int>{1, 1, 1};
        // 0xaa is the previous set of computer 1 flags plus the bit for computer 2, so all three
        // selected flags must read 0.
        QTest::newRow("computer 2, only the other flags set") << 0xaa << 40 << 222 << QList<int>{0, 0, 0};
    }
    void pvRecordsFollowTheActiveComputer() {
        QFETCH(int, boardStatus);
        QFETCH(int, rtccTemperature);
        QFETCH(int, gyroscopeX);
        QFETCH(QList<int>, selectedStatus);
        // The computer record alone, without packet header: the board status is its last byte, at
        // 58.
        QByteArray bytes(59, 0);
        // Two little-endian clock temperatures: fbff is -5 for clock 1 and 2800 is 40 for clock 2.
        place(bytes, 2, "fbff2800");
        // The first gyroscope value of motion sensor 1, 0x6f = 111. Sensor 2 starts 20 bytes
        // later, at 38, with 0xde = 222.
        place(bytes, 18, "6f00");
        place(bytes, 38, "de00");
        bytes[58] = char(boardStatus);
        const ObcTelemetryPV obc = ObcTelemetryPV::fromBytes(bytes);
        QCOMPARE(int(obc.rtccTemperature_C()), rtccTemperature);
        QCOMPARE(int(obc.motionSensor().gyroscope().x()), gyroscopeX);
        const ObcBoardStatusPV status = obc.obcBoardStatus();
        QCOMPARE((QList<int>{status.motionSensorStatus(), status.flashStatus(), status.rtccStatus()}),
                 selectedStatus);
    }

    // Decodes a hand-built frame, then copies the decoded parts into an empty packet and expects
    // the same 128 bytes. The first half finds reading errors; the second shows that the setters
    // write to the same places.
    void pcuTelemetryGoldenImage() {
        QByteArray frame(128, 0);
        place(frame, 0, "02 00000060");
        // Deployment 1 takes nine bytes: time, status, boot counter and uptime. 2c01 is 0x012c =
        // 300 minutes. Deployment 2 follows directly at 14.
        place(frame, 5, "44332211 ac 0201 2c01");
        place(frame, 14, "01000000 40 0500 0a00");
        // The chain record has 17 bytes, so its status 0x90 is at 39: bit 7 is overcurrent of
        // chain 1 and bit 4 overvoltage of chain 2. The second record ends at 56, where its status
        // alone is set.
        place(frame, 23, "02000000 6400 5a00 8813 c800 b400 a00f 90");
        place(frame, 56, "60");
        // Battery 1 starts at 57 and has 11 bytes, so the status of battery 2 falls on 78. ffff
        // checks that a current is read as unsigned, giving 65535.
        place(frame, 57, "03000000 3c0f f401 ffff 0c");
        place(frame, 78, "f0");
        // A bus record has 13 bytes, which puts the status of the second one at 104.
        place(frame, 79, "04000000 581b e40c 7800 0000 80");
        place(frame, 104, "40");
        // Three entries of three bytes each, an identifier and a strength. The middle one, 020042,
        // is identifier 2 with 66 / 2 - 131 = -98 dBm.
        place(frame, 105, "010044 020042 030000");
        place(frame, 114, "e40c e50c");
        place(frame, 118, "00112233445566778899");

        const PcuTelemetryPacket packet = PcuTelemetryPacket::fromBytes(frame);
        QCOMPARE(packet.packetType(), DownlinkPacketType_Telemetry2);
        QCOMPARE(packet.timestamp(), quint32(0x60000000));
        const PcuDeploymentTelemetry deployment1 = packet.deployment1();
        QCOMPARE(deployment1.timestamp(), quint32(0x11223344));
        const PcuDeploymentStatus d1 = deployment1.status();
        QCOMPARE((QList<int>{d1.switch1(), d1.switch2(), d1.removeBeforeFlight(), d1.pcuDeploymentFlag(),
                             d1.pcuAntennaFlag()}),
                 (QList<int>{1, 0, 1, 1, 1}));
        QCOMPARE(deployment1.pcuBootCounter(), quint16(0x0102));
        QCOMPARE(deployment1.pcuUptimeMinutes(), quint16(300));
        QCOMPARE(packet.deployment2().status().switch2(), 1);
        QCOMPARE(packet.deployment2().pcuUptimeMinutes(), quint16(10));
        const PcuSdcTelemetry sdc1 = packet.sdc1();
        QCOMPARE((QList<int>{sdc1.chain1InputCurrent_mA(), sdc1.chain1OutputCurrent_mA(),
                             sdc1.chain1OutputVoltage_mV(), sdc1.chain2InputCurrent_mA(),
                             sdc1.chain2OutputCurrent_mA(), sdc1.chain2OutputVoltage_mV()}),
                 (QList<int>{100, 90, 5000, 200, 180, 4000}));
        QCOMPARE((QList<int>{sdc1.status().chain1Overcurrent(), sdc1.status().chain1Overvoltage(),
                             sdc1.status().chain2Overcurrent(), sdc1.status().chain2Overvoltage()}),
                 (QList<int>{1, 0, 0, 1}));
        QCOMPARE(packet.sdc2().status().chain1Overvoltage(), 1);
        QCOMPARE(packet.sdc2().status().chain2Overcurrent(), 1);
        const PcuBatteryTelemetry battery1 = packet.battery1();
        QCOMPARE(battery1.voltage_mV(), quint16(3900));
        QCOMPARE(battery1.chargeCurrent_mA(), quint16(500));
        QCOMPARE(battery1.dischargeCurrent_mA(), quint16(65535));
        QCOMPARE((QList<int>{battery1.status().chargeOvercurrent(), battery1.status().isChargeEnabled(),
                             battery1.status().isDischargeEnabled()}),
                 (QList<int>{0, 1, 1}));
        const PcuBatteryStatus b2 = packet.battery2().status();
        QCOMPARE((QList<int>{b2.chargeOvercurrent(), b2.chargeOvervoltage(), b2.dischargeOvercurrent(),
                             b2.dischargeOvervoltage(), b2.isChargeEnabled()}),
                 (QList<int>{1, 1, 1, 1, 0}));
        const PcuBusTelemetry bus1 = packet.bus1();
        QCOMPARE(bus1.unregulatedBusVoltage_mV(), quint16(7000));
        QCOMPARE(bus1.regulatedBusVoltage_mV(), quint16(3300));
        QCOMPARE(bus1.obc1CurrentConsumption_mA(), quint16(120));
        QCOMPARE(bus1.status().obc1Overcurrent(), 1);
        QCOMPARE(packet.bus2().status().obc2Overcurrent(), 1);
        QCOMPARE(packet.acknowledgedCommands().at(1).value<AcknowledgedCommand>(), ack(2, -98));
        QCOMPARE(packet.pcu1Voltage(), quint16(3300));
        QCOMPARE(packet.pcu2Voltage(), quint16(3301));
        QCOMPARE(packet.signature().toHex(), QByteArray("00112233445566778899"));

        // No packet type is set, so a new packet has to bring its own type byte for the images to
        // match.
        PcuTelemetryPacket rebuilt;
        rebuilt.setTimestamp(packet.timestamp());
        rebuilt.setDeployment1(packet.deployment1());
        rebuilt.setDeployment2(packet.deployment2());
        rebuilt.setSdc1(sdc1);
        rebuilt.setSdc2(packet.sdc2());
        rebuilt.setBattery1(battery1);
        rebuilt.setBattery2(packet.battery2());
        rebuilt.setBus1(bus1);
        rebuilt.setBus2(packet.bus2());
        rebuilt.setAcknowledgedCommands({QVariant::fromValue(ack(1, -97)), QVariant::fromValue(ack(2, -98)),
                                         QVariant::fromValue(ack(3, -131))});
        rebuilt.setPcu1Voltage(3300);
        rebuilt.setPcu2Voltage(3301);
        rebuilt.setSignature(QByteArray::fromHex("00112233445566778899"));
        // Compared as hexadecimal text, so that a failure prints readable bytes.
        QCOMPARE(rebuilt.toByteArray().toHex(), frame.toHex());
    }

    // Checks the PV reading of Telemetry3 with both computers' values in one frame. Here the
    // records lie at 5 for the computer, 64 for the radio, 77 and 93 for the radiation sensors,
    // and 109 for the acknowledgements.
    void onboardTelemetryGoldenImage() {
        QByteArray frame(128, 0);
        place(frame, 0, "03 10000000");
        // The last byte, 0xa4, is the limiter status: bits 7, 5 and 2 are set, which are the
        // overcurrent and switch of radio 1 and the override of radio 2.
        place(frame, 5, "e40c 1900 1a00 f6ff 0100 feff 47 2c01 3200 a4");
        // Nine sensor values and the temperature, 9cff = -100. Counting from 1 to 9 makes a
        // mixed-up axis or sensor visible.
        place(frame, 23, "0100 0200 0300 0400 0500 0600 0700 0800 0900 9cff");
        place(frame, 43, "0b00");
        // 0xc1 sets both motion sensor flags and the lowest bit, the active radio. Bit 0x02 is
        // clear, so computer 1 is active and the selected clock below must give its 25 and not 26.
        place(frame, 63, "c1");
        // d9 packs voltage and works flag into one byte: 217 is 108 * 2 + 1.
        place(frame, 64, "20000000 7f 44 d9 d00c e100 ceff");
        // The two three-byte values are big-endian, so 010203 is 66051, while 3930 after them is
        // little-endian again, 0x3039 = 12345.
        place(frame, 77, "30000000 fbff b80b 010203 ffffff 3930");
        place(frame, 93, "31000000");
        place(frame, 109, "0500c4");

        const OnboardTelemetryPacketPV packet = OnboardTelemetryPacketPV::fromBytes(frame);
        QCOMPARE(packet.packetType(), DownlinkPacketType_Telemetry3);
        const ObcTelemetryPV obc = packet.obc();
        QCOMPARE(obc.supplyVoltage_mV(), quint16(3300));
        QCOMPARE(obc.rtcc1Temperature_C(), qint16(25));
        QCOMPARE(obc.rtcc2Temperature_C(), qint16(26));
        QCOMPARE(obc.rtccTemperature_C(), qint16(25));
        QCOMPARE(obc.activeObcTemperature_C10(), qint16(-10));
        QCOMPARE(obc.eps2PanelATemperature1_C10(), qint16(1));
        QCOMPARE(obc.eps2PanelATemperature2_C10(), qint16(-2));
        QCOMPARE(obc.comTxStatus().dataRate(), ComTxDatarate_2500bps);
        QCOMPARE(obc.comTxStatus().powerLevel(), ComTxPowerLevel_3);
        QCOMPARE(obc.comTxCurrent_mA(), quint16(300));
        QCOMPARE(obc.comRxCurrent_mA(), quint16(50));
        const ComLimiterStatus limiter = obc.comLimiterStatus();
        QCOMPARE((QList<int>{limiter.com1LimiterOvercurrent(), limiter.com2LimiterOvercurrent(),
                             limiter.com1LimiterSwitch(), limiter.com2LimiterSwitch(),
                             limiter.com1LimiterOverride(), limiter.com2LimiterOverride()}),
                 (QList<int>{1, 0, 1, 0, 0, 1}));
        const ObcMotionSensorTelemetry sensor1 = obc.motionSensor1();
        QCOMPARE(
            (QList<int>{sensor1.gyroscope().x(), sensor1.gyroscope().y(), sensor1.gyroscope().z(),
                        sensor1.magnetometer().x(), sensor1.magnetometer().y(), sensor1.magnetometer().z(),
                        sensor1.accelerometer().x(), sensor1.accelerometer().y(), sensor1.accelerometer().z(),
                        sensor1.temperature_C10()}),
            (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, -100}));
        QCOMPARE(obc.motionSensor2().gyroscope().x(), qint16(11));
        const ObcBoardStatusPV board = obc.obcBoardStatus();
        QCOMPARE((QList<int>{board.motionSensor1Status(), board.motionSensor2Status(), board.flash1Status(),
                             board.flash2Status(), board.rtcc1Status(), board.rtcc2Status(),
                             board.activeObc(), board.activeCom()}),
                 (QList<int>{1, 1, 0, 0, 0, 0, 0, 1}));
        const ComTelemetry com = packet.com();
        QCOMPARE(com.timestamp(), quint32(0x20));
        QCOMPARE(com.swrBridgeReading(), 127);
        QCOMPARE(com.lastReceivedRssi(), qint16(-97));
        QCOMPARE(com.spectrumAnalyzerStatus().voltage_30mV(), 108);
        QCOMPARE(com.spectrumAnalyzerStatus().works(), 1);
        QCOMPARE(com.activeComVoltage_mV(), quint16(3280));
        QCOMPARE(com.activeComTemperature_C10(), qint16(225));
        QCOMPARE(com.activeComSpectrumAnalyzerTemperature_C10(), qint16(-50));
        const TidTelemetry tid1 = packet.tid1();
        QCOMPARE(tid1.timestamp(), quint32(0x30));
        QCOMPARE(tid1.temperature_C10(), qint16(-5));
        QCOMPARE(tid1.supplyVoltage_mV(), quint16(3000));
        QCOMPARE(tid1.radfet1_uV(), quint32(66051));
        QCOMPARE(tid1.radfet2_uV(), quint32(16777215));
        QCOMPARE(tid1.measurementSerial(), quint16(12345));
        QCOMPARE(packet.tid2().timestamp(), quint32(0x31));
        // The strength 0xc4 is 196, and 98 - 131 gives -33 dBm.
        QCOMPARE(packet.acknowledgedCommands().at(0).value<AcknowledgedCommand>(), ack(5, -33));
    }

    void beaconGoldenImage() {
        QByteArray frame(128, 0);
        place(frame, 0, "04 ffffff7f");
        // The count must equal the length of the text, or the rest of the frame would shift. The
        // zero after it ends the message.
        frame.replace(5, 11, "Hello Earth");
        // Four single bytes, a little-endian time, then two big-endian three-byte uptimes: 000100
        // is 256 and 0186a0 is 100000. The final 0x58 holds energy mode 010 and two set flags.
        place(frame, 85, "aa 01 02 03 00000060 000100 0186a0 1e 0c 58");
        // Seven characters fill the version field up to 108, so it is read without a terminating
        // NUL.
        frame.replace(102, 7, "2.0.1rc");
        place(frame, 109, "ffff00");
        place(frame, 118, "a0a1a2a3a4a5a6a7a8a9");

        const BeaconPacket beacon = BeaconPacket::fromBytes(frame);
        QCOMPARE(beacon.packetType(), DownlinkPacketType_Beacon);
        QCOMPARE(beacon.timestamp(), quint32(0x7fffffff));
        QCOMPARE(beacon.message(), QStringLiteral("Hello Earth"));
        const DiagnosticInfo diag = beacon.diag();
        QCOMPARE(diag.unused8bits(), quint8(0xaa));
        QCOMPARE(diag.receivedGarbagePackets(), quint8(1));
        QCOMPARE(diag.receivedBadSerialPackets(), quint8(2));
        QCOMPARE(diag.receivedInvalidPackets(), quint8(3));
        QCOMPARE(diag.lastUplinkTimestamp(), quint32(0x60000000));
        QCOMPARE(diag.obcUptimeMin(), quint32(256));
        QCOMPARE(diag.comUptimeMin(), quint32(100000));
        QCOMPARE(diag.txVoltageDrop_10mV(), 30);
        QCOMPARE(diag.taskCount(), 12);
        QCOMPARE(diag.status().energyMode(), EnergyMode_Emergency);
        QCOMPARE(diag.status().tcxoWorks(), 1);
        QCOMPARE(diag.status().filesystemOk(), 1);
        QCOMPARE(diag.status().filesystemUsesFlash2(), 0);
        QCOMPARE(beacon.versionInfo(), QStringLiteral("2.0.1rc"));
        QCOMPARE(beacon.acknowledgedCommands().at(0).value<AcknowledgedCommand>(), ack(65535, -131));
        QCOMPARE(beacon.signature().toHex(), QByteArray("a0a1a2a3a4a5a6a7a8a9"));
    }

    // The PV beacon has a diagnostic record of 16 bytes instead of 17 and no version text, so its
    // acknowledgements begin at 101, not at 109.
    void pvBeaconGoldenImage() {
        QByteArray frame(128, 0);
        place(frame, 0, "04 01000000");
        // Rising bytes show the byte order: 01020304 must read as 0x04030201.
        place(frame, 85, "01020304 0500 0600 0700 0800 090a0b0c");
        place(frame, 101, "0900 4c");
        // Fills the gap between acknowledgements and signature. None of these ff bytes may appear
        // in the signature, which starts at 118 and is expected to be ten zeros.
        place(frame, 110, "ffffffffffffffff");
        const BeaconPacketPV beacon = BeaconPacketPV::fromBytes(frame);
        const DiagnosticInfoPV diag = beacon.diag();
        QCOMPARE(diag.validPackets(), quint32(0x04030201));
        QCOMPARE(diag.wrongSizedPackets(), quint16(5));
        QCOMPARE(diag.packetsWithFailedGolayDecoding(), quint16(6));
        QCOMPARE(diag.packetsWithWrongSignature(), quint16(7));
        QCOMPARE(diag.packetsWithInvalidSerialNumber(), quint16(8));
        QCOMPARE(diag.uartErrorCounter(), quint32(0x0c0b0a09));
        QCOMPARE(beacon.acknowledgedCommands().at(0).value<AcknowledgedCommand>(), ack(9, -93));
        QCOMPARE(beacon.signature(), QByteArray(10, 0));
    }

    void beaconMessage_data() {
        QTest::addColumn<int>("nulAt");
        QTest::addColumn<int>("length");
        // -1 stands for no NUL at all; then the message ends with its 80-byte field.
        QTest::newRow("no NUL") << -1 << 80;
        QTest::newRow("NUL at 10") << 10 << 10;
        QTest::newRow("NUL at 0") << 0 << 0;
    }
    void beaconMessage() {
        QFETCH(int, nulAt);
        QFETCH(int, length);
        QByteArray frame(128, 0);
        // The field is filled completely, so characters also stand behind the NUL. With the NUL at
        // 10 the text must be cut to 10 characters, and not merely lose trailing zeros. Both
        // beacon classes have to follow this rule.
        frame.replace(5, 80, QByteArray(80, 'k'));
        if (nulAt >= 0)
            frame[5 + nulAt] = 0;
        QCOMPARE(BeaconPacketPV::fromBytes(frame).message(), QString(length, 'k'));
        QCOMPARE(BeaconPacket::fromBytes(frame).message(), QString(length, 'k'));
    }
};

QTEST_GUILESS_MAIN(TestTelemetryPackets)
#include "tst_telemetrypackets.moc"
