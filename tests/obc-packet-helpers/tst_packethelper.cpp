/*
 * Checks which record type the helper hands out for a packet type, and which bytes that record
 * starts with. Downlink packets are chosen by type and satellite together and are zero apart from
 * the type byte, while uplink packets are chosen by type alone and may come with preset fields.
 * Both tests compare the QVariant's type name first and then read the stored record as raw memory,
 * which relies on the record's bytes being its wire image. Combinations without a record give an
 * invalid QVariant, written in the tables as an empty name.
 */
#include "obc-packet-helpers/ObcRecords.h"
#include "obc-packet-helpers/PacketHelper.h"

#include <QtTest>

using namespace k1obc;
using Satellites = SatelliteChanger::Satellites;

// The empty packets the user interface starts from.
class TestPacketHelper : public QObject {
    Q_OBJECT

private slots:
    void downlinkRecordBySatellite_data() {
        QTest::addColumn<int>("packetType");
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("firstByte");
        QTest::newRow("1 KELP-1") << 1 << Satellites::KELP1 << "k1obc::SolarPanelTelemetryPacket" << 1;
        QTest::newRow("1 VEX-1") << 1 << Satellites::VEX1 << "k1obc::SolarPanelTelemetryPacket" << 1;
        QTest::newRow("2 KELP-P") << 2 << Satellites::KELPP << "k1obc::PcuTelemetryPacket" << 2;
        QTest::newRow("3 KELP-1") << 3 << Satellites::KELP1 << "k1obc::OnboardTelemetryPacket" << 3;
        // Type 3 has one layout for KELP-1 and another shared by KELP-P and VEX-1, whereas the
        // type 1 rows name the same record for two satellites.
        QTest::newRow("3 KELP-P") << 3 << Satellites::KELPP << "k1obc::OnboardTelemetryPacketPV" << 3;
        QTest::newRow("3 VEX-1") << 3 << Satellites::VEX1 << "k1obc::OnboardTelemetryPacketPV" << 3;
        QTest::newRow("4 KELP-1") << 4 << Satellites::KELP1 << "k1obc::BeaconPacket" << 4;
        QTest::newRow("4 VEX-1") << 4 << Satellites::VEX1 << "k1obc::BeaconPacketPV" << 4;
        QTest::newRow("131 VEX-1") << 131 << Satellites::VEX1 << "k1obc::BatteryPacketV" << 131;
        // 259 is 256 + 3, so it selects the type 3 record, and the packet's first byte is 3.
        QTest::newRow("type taken modulo 256")
            << 259 << Satellites::KELP1 << "k1obc::OnboardTelemetryPacket" << 3;
        QTest::newRow("131 KELP-P") << 131 << Satellites::KELPP << "" << 0;
        QTest::newRow("5 KELP-1") << 5 << Satellites::KELP1 << "" << 0;
        QTest::newRow("7 VEX-1") << 7 << Satellites::VEX1 << "" << 0;
        // Type 1 does have a record for real satellites, so this row shows that an unset satellite
        // is refused before any layout is chosen.
        QTest::newRow("1 unset") << 1 << Satellites::UNSET << "" << 0;
        QTest::newRow("0 KELP-1") << 0 << Satellites::KELP1 << "" << 0;
    }
    void downlinkRecordBySatellite() {
        QFETCH(int, packetType);
        QFETCH(Satellites, satellite);
        QFETCH(QString, record);
        QFETCH(int, firstByte);
        const QVariant packet = PacketHelper().createDownlink(DownlinkPacketType(packetType), satellite);
        QCOMPARE(QString::fromLatin1(packet.typeName()), record);
        // An invalid QVariant holds no record whose bytes could be read.
        if (record.isEmpty())
            return;
        // Copies the first 128 bytes of the stored object, so a new row needs a record of at least
        // that size. QCOMPARE above leaves the function on a mismatch, so a record of an
        // unexpected type is not read.
        const QByteArray bytes = QByteArray(static_cast<const char*>(packet.constData()), 128);
        QCOMPARE(int(quint8(bytes.at(0))), firstByte);
        QCOMPARE(bytes.mid(1), QByteArray(127, 0));
    }

    void uplinkDefaults_data() {
        QTest::addColumn<int>("packetType");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("bytes");
        // Expands the leading bytes to the full 22-byte image. A row therefore lists only what
        // differs from zero at the front, and the comparison still proves that the rest is zero.
        const auto image = [](const char* hex) {
            const QByteArray head = QByteArray::fromHex(hex);
            return head + QByteArray(22 - head.size(), 0);
        };
        QTest::newRow("ping") << 1 << "k1obc::UplinkPingPacket" << image("01");
        QTest::newRow("toggle") << 2 << "k1obc::UplinkTogglePacket" << image("02 03");
        QTest::newRow("reset") << 3 << "k1obc::UplinkResetPacket" << image("03 03");
        QTest::newRow("COM parameters")
            << 4 << "k1obc::UplinkSetComParametersPacket" << image("04 01 03 d007 7017 e02e a00f");
        // The first four bytes after the type are little-endian: 000b6b1b is 0x1b6b0b00, or
        // 460000000, the default start frequency.
        QTest::newRow("spectrum analyser") << 5 << "k1obc::UplinkStartSpectrumAnalyzerPacket"
                                           << image("05 000b6b1b 008f4233 80250000 08 0100");
        QTest::newRow("open antenna")
            << 6 << "k1obc::UplinkOpenAntennaPacket" << image("06 00000000 c0270900 88130000");
        QTest::newRow("antenna success") << 7 << "k1obc::UplinkAntennaOpenSuccessPacket" << image("07");
        QTest::newRow("beacon") << 8 << "k1obc::UplinkSetBeaconPacket"
                                << image("08 00 68656c6c6f20776f726c64");
        QTest::newRow("file delete") << 9 << "k1obc::UplinkFileDeletePacket" << image("09");
        QTest::newRow("file download")
            << 10 << "k1obc::UplinkFileDownloadRequestPacket" << image("0a 00 7370615f310000000000 30");
        QTest::newRow("measurement") << 11 << "k1obc::UplinkMeasurementRequestPacket" << image("0b");
        // The text bytes equal those of the beacon row but begin at byte 5 instead of byte 2,
        // after a four-byte field.
        QTest::newRow("morse") << 12 << "k1obc::UplinkMorseRequestPacket"
                               << image("0c 00000000 68656c6c6f20776f726c64");
        QTest::newRow("repeater mode") << 14 << "k1obc::UplinkSetHamRepeaterModePacket" << image("0e");
        QTest::newRow("silent mode") << 15 << "k1obc::UplinkSilentModePacket" << image("0f");
        QTest::newRow("none") << 0 << "" << QByteArray();
        // Type 13 lies between types that do have records, yet it yields none, so callers have to
        // handle an invalid result for it.
        QTest::newRow("repeater message") << 13 << "" << QByteArray();
        QTest::newRow("unknown") << 16 << "" << QByteArray();
    }
    void uplinkDefaults() {
        QFETCH(int, packetType);
        QFETCH(QString, record);
        QFETCH(QByteArray, bytes);
        const QVariant packet = PacketHelper().createUplink(UplinkPacketType(packetType));
        QCOMPARE(QString::fromLatin1(packet.typeName()), record);
        // The bytes are read only when a record is expected. The 22 bytes copied here must not
        // exceed the size of the record in any row that names one.
        if (!record.isEmpty())
            QCOMPARE(QByteArray(static_cast<const char*>(packet.constData()), 22).toHex(), bytes.toHex());
    }
};

QTEST_GUILESS_MAIN(TestPacketHelper)
#include "tst_packethelper.moc"
