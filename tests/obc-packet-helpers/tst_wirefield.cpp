/*
 * Decodes small hand-made byte images into telemetry and file records, then writes values back and
 * compares the bytes, so both directions of each convention are held to the same layout. The
 * records serve as carriers: a convention is tested through one field of a record that uses it,
 * with zeros or a filler pattern around it. Out-of-range input is treated differently by type,
 * being cut for plain integers and text, refused for 24-bit values and clamped for signal
 * strengths.
 */
#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/BeaconPacket.h"
#include "obc-packet-helpers/ComTelemetry.h"
#include "obc-packet-helpers/FileEntry.h"
#include "obc-packet-helpers/TidTelemetry.h"

#include <QtTest>

using namespace k1obc;

// The byte conventions every record shares: little-endian integers, big-endian
// int24, signal-strength bytes, Latin-1 text fields and lists of records.
class TestWireField : public QObject {
    Q_OBJECT

private slots:
    void littleEndianIntegersKeepTheirSign() {
        // The last two groups are signed: f6ff is 0xfff6, or -10, and 0180 is 0x8001, or -32767.
        // The ff before them is an unsigned byte and must read as 255, not -1.
        ComTelemetry com = ComTelemetry::fromBytes(QByteArray::fromHex("78563412 ff 00 00 3412 f6ff 0180"));
        QCOMPARE(com.timestamp(), quint32(0x12345678));
        QCOMPARE(com.swrBridgeReading(), 255);
        QCOMPARE(com.activeComVoltage_mV(), quint16(0x1234));
        QCOMPARE(com.activeComTemperature_C10(), qint16(-10));
        QCOMPARE(com.activeComSpectrumAnalyzerTemperature_C10(), qint16(-32767));

        com.setActiveComTemperature_C10(-2);
        com.setSwrBridgeReading(0x1ff);
        // Only the temperature bytes differ from the input image. 0x1ff is cut to ff, and the
        // untouched fields must survive the two setters.
        QCOMPARE(com.toByteArray(), QByteArray::fromHex("78563412 ff 00 00 3412 feff 0180"));
    }

    void int24IsBigEndian_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("value");
        QTest::newRow("01 02 03") << QByteArray::fromHex("010203") << quint32(66051);
        QTest::newRow("00 01 00") << QByteArray::fromHex("000100") << quint32(256);
        QTest::newRow("largest") << QByteArray::fromHex("ffffff") << quint32(16777215);
        QTest::newRow("zero") << QByteArray::fromHex("000000") << quint32(0);
    }
    // Places the three bytes at offset 8 of a 16-byte record. For 010203 the value is 1 * 65536 +
    // 2 * 256 + 3 = 66051. The write starts from a default record, so its other bytes must be zero
    // as well.
    void int24IsBigEndian() {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, value);
        const QByteArray image = QByteArray(8, 0) + bytes + QByteArray(5, 0);
        QCOMPARE(TidTelemetry::fromBytes(image).radfet1_uV(), value);

        TidTelemetry written;
        written.setRadfet1_uV(value);
        QCOMPARE(written.toByteArray(), image);
    }

    void int24RefusesWhatItCannotHold() {
        FileEntry entry;
        entry.setSize(0x123456);
        // The expected warning has to be registered before the setter runs, and QtTest fails the
        // test if it never arrives. 16777216 is one above the largest 24-bit value, and the
        // earlier size must stay in place instead of being cut to 0.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("24-bit field size cannot hold 16777216"));
        entry.setSize(0x1000000);
        QCOMPARE(entry.size(), quint32(0x123456));
        QCOMPARE(entry.toByteArray().mid(3, 3).toHex(), QByteArray("123456"));
    }

    // A byte maps to byte / 2 - 131 dBm, with the fraction dropped toward zero. Byte 1 gives
    // -130.5 and reads as -130; byte 255 gives -3.5 and reads as -3.
    void signalStrengthByte_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("dBm");
        QTest::newRow("0") << 0 << -131;
        QTest::newRow("1 truncates toward zero") << 1 << -130;
        QTest::newRow("6") << 6 << -128;
        QTest::newRow("68") << 68 << -97;
        QTest::newRow("254") << 254 << -4;
        QTest::newRow("255 truncates toward zero") << 255 << -3;
    }
    void signalStrengthByte() {
        QFETCH(int, byte);
        QFETCH(int, dBm);
        const AcknowledgedCommand ack = AcknowledgedCommand::fromBytes(QByteArray(2, 0) + char(byte));
        QCOMPARE(int(ack.receivedRssi()), dBm);
    }

    void everyStrengthReadsBackAsWritten() {
        // The top value is the delicate one: -3 would need (-3 + 131) * 2 = 256, which does not
        // fit a byte. It still reads back correctly from 255 because of the truncation.
        for (int dBm = -131; dBm <= -3; ++dBm) {
            AcknowledgedCommand ack;
            ack.setReceivedRssi(qint16(dBm));
            QCOMPARE(int(ack.receivedRssi()), dBm);
        }
        // Bytes 67 and 68 both read as -97, so the round trip above cannot tell them apart. This
        // fixes the written byte to the even one, (-97 + 131) * 2 = 68.
        AcknowledgedCommand ack;
        ack.setReceivedRssi(-97);
        QCOMPARE(quint8(ack.wireBytes()[2]), quint8(68));
    }

    void strengthBeyondTheScaleSaturates_data() {
        QTest::addColumn<int>("dBm");
        QTest::addColumn<int>("stored");
        QTest::newRow("weaker than -131") << -140 << -131;
        QTest::newRow("stronger than -3") << 10 << -3;
    }
    // Clamping matters because a cut byte would look plausible: 10 dBm scales to 282, whose low
    // byte 26 would read as -118, turning a very strong signal into a weak one.
    void strengthBeyondTheScaleSaturates() {
        QFETCH(int, dBm);
        QFETCH(int, stored);
        ComTelemetry com;
        com.setLastReceivedRssi(qint16(dBm));
        QCOMPARE(int(com.lastReceivedRssi()), stored);
    }

    void textFieldReadsUpToTheFirstNul_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("ten characters, no terminator") << QByteArray("ABCDEFGHIJ") << "ABCDEFGHIJ";
        // The explicit length keeps the embedded NULs, since a QByteArray built from a plain C
        // string would end at the first one.
        QTest::newRow("terminated") << QByteArray("spa_1\0\0\0\0\0", 10) << "spa_1";
        QTest::newRow("NUL before the last byte") << QByteArray("ab\0defghij", 10) << "ab";
        // Byte c4 is the Latin-1 code for the first letter, while the literal in this source is
        // UTF-8 and therefore needs fromUtf8.
        QTest::newRow("Latin-1") << QByteArray("\xc4rger\0\0\0\0\0", 10) << QString::fromUtf8("Ärger");
        QTest::newRow("empty") << QByteArray(10, 0) << "";
    }
    void textFieldReadsUpToTheFirstNul() {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QCOMPARE(FileEntry::fromBytes(QByteArray(10, 0) + field).name(), text);
    }

    void textFieldWritesNulPaddedAndCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("short") << "abc" << QByteArray("abc\0\0\0\0", 7) << "abc";
        QTest::newRow("exactly the width") << "1.2.345" << QByteArray("1.2.345") << "1.2.345";
        QTest::newRow("too long") << "1.2.3456" << QByteArray("1.2.345") << "1.2.345";
    }
    void textFieldWritesNulPaddedAndCut() {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        QFETCH(QString, readBack);
        BeaconPacket beacon;
        // Fills the seven-byte field first, so that a shorter text which fails to clear the old
        // tail is noticed.
        beacon.setVersionInfo(QStringLiteral("9.9.999"));
        beacon.setVersionInfo(text);
        QCOMPARE(beacon.toByteArray().mid(102, 7), field);
        QCOMPARE(beacon.versionInfo(), readBack);
        // The bytes on either side of the field must stay zero. With "1.2.3456" the eighth
        // character would land on byte 109, where the acknowledgements begin.
        QCOMPARE(beacon.toByteArray().at(101), '\0');
        QCOMPARE(beacon.toByteArray().at(109), '\0');
    }

    void acknowledgedCommandsTravelAsVariants() {
        QByteArray image(128, 0);
        // Three records of three bytes each: a little-endian command id and a strength byte.
        // 0c0044 is command 12 at 68 / 2 - 131 = -97 dBm, and the all-zero record still counts as
        // an entry, at -131 dBm.
        image.replace(109, 9, QByteArray::fromHex("0c0044 0b0042 000000"));
        const BeaconPacket beacon = BeaconPacket::fromBytes(image);
        const QVariantList acks = beacon.acknowledgedCommands();
        QCOMPARE(acks.size(), 3);
        QCOMPARE(acks.at(0).value<AcknowledgedCommand>().commandId(), quint16(12));
        QCOMPARE(acks.at(0).value<AcknowledgedCommand>().receivedRssi(), qint16(-97));
        QCOMPARE(acks.at(1).value<AcknowledgedCommand>().receivedRssi(), qint16(-98));
        QCOMPARE(acks.at(2).value<AcknowledgedCommand>().receivedRssi(), qint16(-131));

        BeaconPacket copy;
        copy.setAcknowledgedCommands(acks);
        QCOMPARE(copy.toByteArray().mid(109, 9), image.mid(109, 9));
    }

    // The block has three places whatever the list holds. Strings, invalid variants and absent
    // entries become 000006, since byte 6 reads as -128 dBm, which differs from the -131 of a
    // zeroed record. The valid entry is 07003e, as (-100 + 131) * 2 = 62, or 0x3e.
    void unusableAcknowledgementsBecomeCommandZeroAtMinus128_data() {
        QTest::addColumn<QVariantList>("entries");
        QTest::addColumn<QByteArray>("block");
        AcknowledgedCommand seven;
        seven.setCommandId(7);
        seven.setReceivedRssi(-100);
        QTest::newRow("foreign element")
            << QVariantList{QVariant::fromValue(seven), QStringLiteral("x"), QVariant()}
            << QByteArray::fromHex("07003e 000006 000006");
        QTest::newRow("short list") << QVariantList{QVariant::fromValue(seven)}
                                    << QByteArray::fromHex("07003e 000006 000006");
    }
    void unusableAcknowledgementsBecomeCommandZeroAtMinus128() {
        QFETCH(QVariantList, entries);
        QFETCH(QByteArray, block);
        // The 0x55 filler exposes places left unwritten inside the block, and the last check uses
        // it to show that the ten bytes after the block are not touched.
        BeaconPacket beacon = BeaconPacket::fromBytes(QByteArray(128, '\x55'));
        beacon.setAcknowledgedCommands(entries);
        QCOMPARE(beacon.toByteArray().mid(109, 9).toHex(), block.toHex());
        QCOMPARE(beacon.toByteArray().mid(118, 10), QByteArray(10, '\x55'));
    }
};

QTEST_GUILESS_MAIN(TestWireField)
#include "tst_wirefield.moc"
