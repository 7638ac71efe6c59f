/*
 * Compares the wire images of outgoing command packets with hand-written hex and checks that
 * getters agree with those bytes. Some slots call the typed setters, while others reach properties
 * by name through Qt's meta-object system, with the names taken from data rows. A slot ending in
 * _data fills the table for the slot it is named after, and QtTest runs that slot once per row.
 * Packets are local values built inside the slots, so no state passes from one test to the next.
 */
#include "obc-packet-helpers/FileDownloadFlags.h"
#include "obc-packet-helpers/UplinkFileDownloadRequestPacket.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"
#include "obc-packet-helpers/UplinkSetBeaconPacket.h"
#include "obc-packet-helpers/UplinkSetComParametersPacket.h"
#include "obc-packet-helpers/UplinkStartSpectrumAnalyzerPacket.h"
#include "obc-packet-helpers/UplinkTogglePacket.h"

#include <QtTest>

using namespace k1obc;

namespace {

// Sets one property by name, as the command dialogs do through QML.
template <typename Record> Record withProperty(Record record, const char* name, const QVariant& value) {
    // The record is passed by value, so the write below changes a local copy that the caller gets
    // back as the result.
    const QMetaObject& meta = Record::staticMetaObject;
    const QMetaProperty property = meta.property(meta.indexOfProperty(name));
    // QVERIFY2 leaves its function with a bare return on failure, which does not fit a function
    // returning a Record, so the lambda gives it a void scope. A failed write is reported with the
    // property name, but only the lambda ends there: the record is still returned and the calling
    // test goes on to its own comparison.
    [&] { QVERIFY2(property.writeOnGadget(&record, value), name); }();
    return record;
}

} // namespace

// The 22-byte commands: field placement, selection words, text fields and
// values wider than their fields.
class TestUplinkPackets : public QObject {
    Q_OBJECT

private slots:
    void startSpectrumAnalyzerDefaults() {
        // The spaces only group the bytes for the reader, because fromHex skips characters that
        // are not hex digits. No setter runs first, so a changed default in the packet fails here.
        QCOMPARE(UplinkStartSpectrumAnalyzerPacket().toByteArray(),
                 QByteArray::fromHex("05 000b6b1b 008f4233 80250000 08 0100 00000000 0000"));
    }

    void fileDownloadRequestFields() {
        UplinkFileDownloadRequestPacket request;
        request.setFileId(7);
        request.setOffset(0x012345);
        request.setLength(0xfedcba);
        request.setRelativeTime(60);
        request.setShouldDelete(2);
        // The three 24-bit values sit at bytes 13, 16 and 19, high byte first, so 60 ends the
        // packet as 00003c. The ten name bytes come from the default, since no name was set. In
        // the flags byte b0, the top bit is the delete flag and the next three bits hold the
        // default data rate, 3.
        QCOMPARE(request.toByteArray(),
                 QByteArray::fromHex("0a 07 7370615f310000000000 b0 012345 fedcba 00003c"));
        QCOMPARE(request.offset(), quint32(0x012345));
        // Any non-zero argument counts as true: 2 was passed in, yet the flag reads back as 1.
        // Keeping just the low bit of the argument would have stored 0.
        QCOMPARE(request.shouldDelete(), 1);

        // The rate has three bits, so 0xfe is cut to 6 and lands in the flags byte as 0x60. The
        // excess high bits must not leak into the delete flag above it.
        request.setTxDataRate(ComTxDatarate(0xfe));
        request.setShouldDelete(0);
        QCOMPARE(quint8(request.wireBytes()[12]), quint8(0x60));
        QCOMPARE(request.txDataRate(), ComTxDatarate_50000bps);
    }

    // Starts with the low four bits set, which belong to neither field. Delete adds 0x80 and the
    // 12500 bps rate, value 4, adds 0x40, so 0x0f becomes 0xcf; a setter that rebuilt the whole
    // byte would lose the 0x0f.
    void flagsByteKeepsItsUnusedBits() {
        FileDownloadFlags flags = FileDownloadFlags::fromBytes(QByteArray(1, char(0x0f)));
        flags.setShouldDelete(-1);
        flags.setTxDataRate(ComTxDatarate_12500bps);
        QCOMPARE(quint8(flags.wireBytes()[0]), quint8(0xcf));
        QCOMPARE(flags.shouldDelete(), 1);
    }

    void selectionFlagsSetTheirOwnBit_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("discharge enabled") << "pcu"
                                           << "selectBatteryDischargeEnabled" << QByteArray::fromHex("0200");
        QTest::newRow("usePcu2") << "pcu"
                                 << "usePcu2" << QByteArray::fromHex("0100");
        // The two-byte selection words are little-endian, so 0080 is the word 0x8000 with its top
        // bit set, while 8000 in the next row is 0x0080, bit 7. Swapping the bytes would exchange
        // the two flags.
        QTest::newRow("first PCU flag") << "pcu"
                                        << "selectSdc1InputCurrent" << QByteArray::fromHex("0080");
        QTest::newRow("OBC current") << "pcu"
                                     << "selectObc1Current" << QByteArray::fromHex("8000");
        QTest::newRow("solar timestamp") << "solar"
                                         << "selectTimestamp" << QByteArray::fromHex("02");
        QTest::newRow("MPU2 magnetometer") << "mpu"
                                           << "selectMpu2Magnetometer" << QByteArray::fromHex("04");
        QTest::newRow("silent mode") << "obcCom"
                                     << "silentMode" << QByteArray::fromHex("4000");
        QTest::newRow("RTCC1") << "obcCom"
                               << "selectRtcc1Temperature" << QByteArray::fromHex("0080");
        QTest::newRow("TID2 voltage") << "tid"
                                      << "selectTid2Voltage" << QByteArray::fromHex("4000");
    }
    void selectionFlagsSetTheirOwnBit() {
        QFETCH(QString, selection);
        QFETCH(QString, flag);
        QFETCH(QByteArray, bytes);
        UplinkMeasurementRequestPacket request;
        const QMetaObject& meta = UplinkMeasurementRequestPacket::staticMetaObject;
        const QMetaProperty selectionProperty = meta.property(meta.indexOfProperty(qPrintable(selection)));
        // The variant holds a copy of the nested selection record. Setting the flag changes that
        // copy alone, so the selection has to be written back to the request before its bytes are
        // compared.
        QVariant value = selectionProperty.readOnGadget(&request);
        const QMetaObject* selectionMeta = QMetaType::metaObjectForType(value.userType());
        QVERIFY(selectionMeta);
        const QMetaProperty flagProperty =
            selectionMeta->property(selectionMeta->indexOfProperty(qPrintable(flag)));
        QVERIFY(flagProperty.writeOnGadget(value.data(), 1));
        QVERIFY(selectionProperty.writeOnGadget(&request, value));

        // Everything outside the chosen selection is expected to stay zero, so a flag that also
        // sets a bit elsewhere in the packet fails the comparison.
        QByteArray expected(22, 0);
        expected[0] = char(UplinkPacketType_MeasurementRequest);
        // The selections follow the type byte, a 4-byte timestamp and two 16-bit values, which
        // puts the first at 1 + 4 + 2 + 2 = 9. A selection name absent from this map would yield
        // offset 0 and overwrite the type byte, so a row for a new selection needs an entry here.
        const QMap<QString, int> offsets{{"solar", 9}, {"pcu", 10}, {"mpu", 12}, {"obcCom", 13}, {"tid", 15}};
        expected.replace(offsets.value(selection), bytes.size(), bytes);
        QCOMPARE(request.toByteArray().toHex(), expected.toHex());
        QCOMPARE(flagProperty.readOnGadget(selectionProperty.readOnGadget(&request).data()).toInt(), 1);
    }

    // Decodes one complete packet, with neighbouring fields given different values so that a
    // shifted offset shows up. The solar byte 82 holds 0x80 for temperature and 0x02 for
    // timestamp, and the PCU bytes 0180 form 0x8001, the highest and lowest flags together.
    void measurementRequestGoldenImage() {
        const QByteArray image =
            QByteArray::fromHex("0b 00000060 0700 3c00 82 0180 24 00c0 40ff 1e 3c 05 0a 03");
        const auto request = UplinkMeasurementRequestPacket::fromBytes(image);
        QCOMPARE(request.startTimestamp(), quint32(0x60000000));
        QCOMPARE(request.measurementIdentifier(), 7);
        QCOMPARE(request.durationMinutes(), 60);
        QCOMPARE(request.solar().selectTemperature(), 1);
        QCOMPARE(request.solar().selectTimestamp(), 1);
        QCOMPARE(request.pcu().selectSdc1InputCurrent(), 1);
        QCOMPARE(request.pcu().usePcu2(), 1);
        QCOMPARE(request.mpu().selectMpu1Magnetometer(), 1);
        QCOMPARE(request.mpu().selectMpu2Magnetometer(), 1);
        QCOMPARE(request.obcCom().selectRtcc1Temperature(), 1);
        QCOMPARE(request.obcCom().selectRtcc2Temperature(), 1);
        QCOMPARE(request.obcCom().selectSpectrumTemperature(), 0);
        QCOMPARE(request.tid().selectTid1Temperature(), 1);
        QCOMPARE(request.tid().selectTid2Radfet2(), 0);
        QCOMPARE(request.tid().selectTid2Voltage(), 1);
        // The extra parentheses keep the preprocessor from splitting the braced lists at their
        // commas into separate macro arguments.
        QCOMPARE(
            (QList<int>{request.intervalSolarSec(), request.intervalPcuSec(), request.intervalMpuDecisec(),
                        request.intervalObcComSec(), request.intervalTid5min()}),
            (QList<int>{30, 60, 5, 10, 3}));
    }

    void beaconFragmentIsCutToTwentyCharacters_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("stored");
        QTest::newRow("25 characters") << "abcdefghijklmnopqrstuvwxy"
                                       << "abcdefghijklmnopqrst";
        QTest::newRow("20 characters") << "abcdefghijklmnopqrst"
                                       << "abcdefghijklmnopqrst";
        QTest::newRow("shorter than the default") << "hi"
                                                  << "hi";
    }
    void beaconFragmentIsCutToTwentyCharacters() {
        QFETCH(QString, fragment);
        QFETCH(QString, stored);
        UplinkSetBeaconPacket beacon;
        beacon.setBeaconFragment(fragment);
        QCOMPARE(beacon.beaconFragment(), stored);
        // The text starts at byte 2 and fills the rest of the packet. "hi" must be followed by 18
        // zero bytes, so nothing of the longer default may remain, while a 20-character text has
        // no terminator at all.
        QCOMPARE(beacon.toByteArray().mid(2), stored.toLatin1() + QByteArray(20 - stored.size(), 0));
    }

    void valuesWiderThanTheirFieldAreCut_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("power level byte")
            << "txPowerLevel" << QVariant(0x1ff) << 1 << QByteArray::fromHex("ff");
        QTest::newRow("data rate byte") << "txDataRate" << QVariant(0x103) << 2 << QByteArray::fromHex("03");
        // 70000 - 65536 = 4464, or 0x1170, which is stored low byte first as 70 11.
        QTest::newRow("16-bit idle time")
            << "idleTimeNormal" << QVariant(70000) << 3 << QByteArray::fromHex("7011");
    }
    void valuesWiderThanTheirFieldAreCut() {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        const auto packet = withProperty(UplinkSetComParametersPacket(), qPrintable(property), value);
        QCOMPARE(packet.toByteArray().mid(offset, bytes.size()).toHex(), bytes.toHex());
    }

    // 70000 is 0x11170 and keeps 4464, and 300 keeps 44. The duration directly follows the
    // identifier, so its zero shows that the bit cut from 70000 did not spill into it.
    void intPropertiesKeepTheLowBitsOfTheirField() {
        UplinkMeasurementRequestPacket request;
        request.setMeasurementIdentifier(70000);
        request.setIntervalSolarSec(300);
        QCOMPARE(request.measurementIdentifier(), 70000 & 0xffff);
        QCOMPARE(request.intervalSolarSec(), 300 & 0xff);
        QCOMPARE(request.durationMinutes(), 0);
    }

    void variantsYieldTheRecordOrItsDefault() {
        UplinkTogglePacket toggle;
        toggle.setToggleType(UplinkToggleType_Flash);
        QCOMPARE(QVariant::fromValue(toggle).value<UplinkTogglePacket>(), toggle);
        QVERIFY(!QVariant::fromValue(toggle).canConvert<UplinkSetBeaconPacket>());
        // An int cannot be converted to the record, so value() returns a default-constructed
        // packet. Callers get usable default bytes and no error, and must use canConvert if they
        // need to tell the cases apart.
        const auto fallback = QVariant(42).value<UplinkTogglePacket>();
        QCOMPARE(fallback.toByteArray(), QByteArray::fromHex("02 03") + QByteArray(20, 0));
    }
};

// Generates a main() with a QCoreApplication, so the test runs without a display. The moc output
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestUplinkPackets)
#include "tst_uplinkpackets.moc"
