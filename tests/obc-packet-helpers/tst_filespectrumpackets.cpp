/*
 * Pins the byte layout of three 256-byte downlink packets by decoding hand-built frames and, for
 * the spectrum packet and the file entry, by rebuilding the same bytes through setters. Further
 * tests overwrite data blocks and message lists with too little or too much input and then look at
 * the neighbouring bytes, which must stay untouched. Frames start out zero-filled, or filled with
 * one marker byte when the test has to show what a write leaves alone.
 */
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/HamRepeaterPacket.h"
#include "obc-packet-helpers/SpectrumPacket.h"

#include <QtTest>

using namespace k1obc;

namespace {

// Overwrites as many bytes as the block holds, so the frame keeps its size. The block has to end
// inside the frame, because replace would otherwise lengthen it and the packet would no longer be
// 256 bytes.
void place(QByteArray& frame, int offset, const QByteArray& bytes) {
    frame.replace(offset, bytes.size(), bytes);
}

HamRepeaterMessage message(const QString& content, int rssi) {
    HamRepeaterMessage entry;
    entry.setContent(content);
    entry.setRssi(rssi);
    return entry;
}

} // namespace

// The 256-byte spectrum, file-fragment and repeater packets, built by hand
// from their tables.
class TestFileSpectrumPackets : public QObject {
    Q_OBJECT

private slots:
    void spectrumGoldenImage() {
        QByteArray frame(256, 0);
        // Multi-byte fields are little-endian: 000b6b1b is 0x1b6b0b00, or 460000000, and 2c01 is
        // 0x012c, or 300. The header ends at byte 22, where the 224 data bytes begin.
        place(frame, 0, QByteArray::fromHex("05 00000060 000b6b1b 80250000 08 02 03 2c01 0700 2a00"));
        // Each byte holds its own index, so data read from a shifted offset would not compare
        // equal.
        QByteArray points(224, 0);
        for (int i = 0; i < points.size(); ++i)
            points[i] = char(i);
        place(frame, 22, points);
        place(frame, 246, QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9"));

        const auto packet = SpectrumPacket::fromBytes(frame);
        QCOMPARE(packet.packetType(), DownlinkPacketType_SpectrumResult);
        QCOMPARE(packet.timestamp(), quint32(0x60000000));
        QCOMPARE(packet.startFreq(), quint32(460000000));
        QCOMPARE(packet.stepSize(), quint32(9600));
        QCOMPARE(packet.rbw(), 8);
        QCOMPARE(packet.index(), 2);
        QCOMPARE(packet.count(), 3);
        QCOMPARE(packet.dataLength(), quint16(300));
        QCOMPARE(packet.reqUplinkSerial(), quint16(7));
        QCOMPARE(packet.measurementId(), quint16(42));
        // The full 224-byte block is returned although dataLength says 300, so the getter does not
        // size its result by that field.
        QCOMPARE(packet.data(), points);
        QCOMPARE(packet.signature(), QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9"));

        // The packet type is not set here, so the comparison with the frame also requires a
        // default-constructed packet to carry type 5 already.
        SpectrumPacket rebuilt;
        rebuilt.setTimestamp(0x60000000);
        rebuilt.setStartFreq(460000000);
        rebuilt.setStepSize(9600);
        rebuilt.setRbw(8);
        rebuilt.setIndex(2);
        rebuilt.setCount(3);
        rebuilt.setDataLength(300);
        rebuilt.setReqUplinkSerial(7);
        rebuilt.setMeasurementId(42);
        rebuilt.setData(points);
        rebuilt.setSignature(packet.signature());
        QCOMPARE(rebuilt.toByteArray(), frame);
    }

    void blockWritesKeepTheirWidth_data() {
        QTest::addColumn<int>("givenBytes");
        QTest::newRow("short array") << 10;
        QTest::newRow("exact") << 224;
        QTest::newRow("long array") << 300;
    }
    void blockWritesKeepTheirWidth() {
        QFETCH(int, givenBytes);
        SpectrumPacket spectrum = SpectrumPacket::fromBytes(QByteArray(256, '\x11'));
        spectrum.setData(QByteArray(givenBytes, '\x22'));
        // Short input is padded with zeros and long input is cut: 10 given bytes leave 214 zeros,
        // and 300 keep only the first 224. None of the old 0x11 filling may survive inside the
        // block.
        const int kept = qMin(givenBytes, 224);
        QCOMPARE(spectrum.data(), QByteArray(kept, '\x22') + QByteArray(224 - kept, 0));
        QCOMPARE(spectrum.signature(), QByteArray(10, '\x11'));

        FileDownloadPacket fragment = FileDownloadPacket::fromBytes(QByteArray(256, '\x11'));
        fragment.setData(QByteArray(givenBytes, '\x22'));
        // The fragment's block is seven bytes narrower, so the row with 224 bytes is an exact fit
        // for the spectrum but already too long here.
        const int fragmentKept = qMin(givenBytes, 217);
        QCOMPARE(fragment.data(), QByteArray(fragmentKept, '\x22') + QByteArray(217 - fragmentKept, 0));
        // Byte 28 is the last one of the file entry, directly before the data at 29, and the
        // signature follows the data at 246. Checking both sides catches a write that starts early
        // or runs on.
        QCOMPARE(fragment.toByteArray().at(28), '\x11');
        QCOMPARE(fragment.signature(), QByteArray(10, '\x11'));
    }

    void fileDownloadGoldenImage() {
        QByteArray frame(256, 0);
        place(frame, 0, QByteArray::fromHex("07 01000000 0100 0200"));
        // The size is a three-byte big-endian number, unlike the little-endian fields around it:
        // 0001b3 is 0x1b3, or 435, while 3412 is page address 0x1234.
        place(frame, 9, QByteArray::fromHex("16 3412 0001b3 00000060"));
        // The name fills its ten bytes completely, so there is no terminating zero and reading has
        // to stop at the field's width.
        place(frame, 19, "meas_01.um");
        place(frame, 29, QByteArray(217, 'd'));
        place(frame, 246, QByteArray::fromHex("00000000000000000001"));

        const auto fragment = FileDownloadPacket::fromBytes(frame);
        QCOMPARE(fragment.packetType(), DownlinkPacketType_FileDownload);
        QCOMPARE(fragment.index(), quint16(1));
        QCOMPARE(fragment.count(), quint16(2));
        const FileEntry entry = fragment.entry();
        QCOMPARE(entry.type(), int(FileType_UniversalMeasurement));
        QCOMPARE(entry.pageAddr(), quint16(0x1234));
        QCOMPARE(entry.size(), quint32(435));
        QCOMPARE(entry.timestamp(), quint32(0x60000000));
        QCOMPARE(entry.name(), QStringLiteral("meas_01.um"));
        QCOMPARE(fragment.data(), QByteArray(217, 'd'));
        QCOMPARE(fragment.signature().toHex(), QByteArray("00000000000000000001"));

        FileEntry rebuilt;
        rebuilt.setType(FileType_UniversalMeasurement);
        rebuilt.setPageAddr(0x1234);
        rebuilt.setSize(435);
        rebuilt.setTimestamp(0x60000000);
        rebuilt.setName(QStringLiteral("meas_01.um"));
        QCOMPARE(rebuilt.toByteArray(), frame.mid(9, 20));
    }

    void repeaterMessagesInWireOrder() {
        QByteArray frame(256, 0);
        place(frame, 0, QByteArray::fromHex("09 02000000"));
        place(frame, 5, "CQ CQ de HA5KFU");
        // Each message takes 30 bytes, 29 of text and one signed byte of signal strength, so 0xc4
        // reads as 196 - 256 = -60.
        frame[5 + 29] = char(0xc4);
        // This text uses all 29 bytes, and the strength byte right after it, 0x3c, is a printable
        // character that would join the text if the getter looked for a zero.
        place(frame, 35, QByteArray(29, 'x'));
        frame[35 + 29] = char(0x3c);
        place(frame, 245, QByteArray::fromHex("03"));

        const auto packet = HamRepeaterPacket::fromBytes(frame);
        QCOMPARE(packet.packetType(), DownlinkPacketType_HamRepeater2);
        QCOMPARE(packet.invalidMsgCount(), 3);
        const QVariantList messages = packet.messageList();
        QCOMPARE(messages.size(), 8);
        QCOMPARE(messages.at(0).value<HamRepeaterMessage>(), message(QStringLiteral("CQ CQ de HA5KFU"), -60));
        QCOMPARE(messages.at(1).value<HamRepeaterMessage>(), message(QString(29, 'x'), 60));
        QCOMPARE(messages.at(7).value<HamRepeaterMessage>(), HamRepeaterMessage());
    }

    void writingMessagesReplacesTheWholeList() {
        HamRepeaterPacket packet = HamRepeaterPacket::fromBytes(QByteArray(256, 'z'));
        // The second element is no message, and its slot becomes blank instead of being skipped,
        // so the third message keeps index 2.
        packet.setMessageList({QVariant::fromValue(message(QStringLiteral("first"), -1)), QVariant(42),
                               QVariant::fromValue(message(QStringLiteral("third"), 5))});
        const QVariantList messages = packet.messageList();
        QCOMPARE(messages.at(0).value<HamRepeaterMessage>(), message(QStringLiteral("first"), -1));
        QCOMPARE(messages.at(1).value<HamRepeaterMessage>(), HamRepeaterMessage());
        QCOMPARE(messages.at(2).value<HamRepeaterMessage>(), message(QStringLiteral("third"), 5));
        // Three messages end at 5 + 3 * 30 = 95, and the remaining five slots, 150 bytes, must be
        // cleared of the old filling. The invalid-message count at 245 and the signature after it
        // stay as they were.
        QCOMPARE(packet.toByteArray().mid(95, 150), QByteArray(150, 0));
        QCOMPARE(packet.toByteArray().mid(245), QByteArray(11, 'z'));

        // There are only eight slots. A ninth message would start at 5 + 8 * 30 = 245 and
        // overwrite the count, which is why the count is checked once more below.
        QVariantList nine;
        for (int i = 0; i < 9; ++i)
            nine << QVariant::fromValue(message(QString::number(i), i));
        packet.setMessageList(nine);
        QCOMPARE(packet.messageList().at(7).value<HamRepeaterMessage>(), message(QStringLiteral("7"), 7));
        QCOMPARE(packet.invalidMsgCount(), int('z'));
    }
};

QTEST_GUILESS_MAIN(TestFileSpectrumPackets)
#include "tst_filespectrumpackets.moc"
