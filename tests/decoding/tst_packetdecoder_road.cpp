/*
 * Drives the packet decoder from hex input to its visible results: table rows, log lines,
 * downloaded files and emitted signals. Helpers build a packet, encode it with an error-correcting
 * code and flip bits at repeatable places, so that a test knows which bytes must come out again.
 * Coded frames enter through decodablePacketReceived, uncoded fragment packets through
 * manualPacketInputAt. Where a test checks file names, it sets the prefix before the first packet,
 * and each test writes into a temporary folder of its own.
 */
#include "decoding/PacketDecoder.h"
#include "decoding/PacketTableModel.h"
#include "decoding/fec/Ao40Encoder.h"
#include "obc-packet-helpers/FileDownloadPacket.h"
#include "obc-packet-helpers/registerObcTypes.h"
#include "racoder/RaFrameEncoder.h"
#include "tst_packetdecoder/DecoderProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <random>

using namespace decodertest;
using Satellites = SatelliteChanger::Satellites;

namespace {

// Runs during static initialisation through the macro below, because Qt reads this variable when
// the application object is constructed, and QTEST_MAIN constructs it before any test function
// runs. Set later, it would have no effect.
void useOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
Q_CONSTRUCTOR_FUNCTION(useOffscreenPlatform)

const QByteArray kCommonPrefix = QByteArray::fromHex("97fdd37b0f1f6d08f7835d9e5982c0fd1dcaad3b5bebd493e14a04d"
                                                     "228ddf90153d2e66c5b256531c57ce7f138612d5c033ac68890db8c"
                                                     "8c42f3517543a08393");
// Rate index 3 (5000 bit/s) and mode 4 (RA256), one bit per byte.
const QByteArray kRa256At5000 = QByteArray::fromHex("00ffffff0000");

// The constructor taking pointer and length makes a deep copy, so the result outlives a temporary
// vector returned by an encoder.
QByteArray bytesOf(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// Borrows the array's buffer: the pointer holds only as long as the array lives unchanged.
const uint8_t* dataOf(const QByteArray& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// Inverts bits at places a fixed seed chooses, as a weak signal would.
QByteArray corrupted(QByteArray frame, int flips) {
    // The seed is the frame length, so frames of equal length are hit at the same places in every
    // run. The raw generator output is used because the C++ standard fixes its sequence, but not
    // that of the distributions. The frame must not be empty, as its size is the divisor below.
    std::mt19937 random(frame.size());
    for (int i = 0; i < flips; ++i) {
        const int at = int(random() % uint(frame.size()));
        // Places may repeat, and a bit hit twice is restored, so flips is an upper limit for the
        // wrong bits, not their exact number.
        frame[at] = char(frame.at(at) ^ (1 << (random() % 8)));
    }
    return frame;
}

QByteArray coded(const QString& encoding, const QByteArray& packet) {
    if (encoding == "AO40")
        return bytesOf(Ao40Encoder(Ao40Format::ao40).encode(dataOf(packet), size_t(packet.size())));
    if (encoding == "AO40Short")
        return bytesOf(Ao40Encoder(Ao40Format::ao40Short).encode(dataOf(packet), size_t(packet.size())));
    // Every other name ends here. The encoder gets only the bytes, so whether RA128 or RA256
    // results depends on a packet of 128 or 256 bytes, not on the name.
    return bytesOf(RaFrameEncoder().encode(dataOf(packet), size_t(packet.size())));
}

// Fragment index of a file of sizeBytes bytes, named name, written on board
// at fileTime, its data bytes all `fill`.
QByteArray fragment(const QString& name, int sizeBytes, int index, int count, char fill,
                    quint32 fileTime = 0) {
    k1obc::FileEntry entry;
    entry.setType(20);
    entry.setSize(quint32(sizeBytes));
    entry.setTimestamp(fileTime);
    entry.setName(name);
    k1obc::FileDownloadPacket packet;
    packet.setTimestamp(quint32(kReceivedSecs));
    packet.setIndex(quint16(index));
    packet.setCount(quint16(count));
    packet.setEntry(entry);
    // The last fragment is filled to full length too. How many of its bytes belong to the file
    // follows from the size: at 217 bytes per fragment, a file of 300 takes 217 from fragment 0
    // and 83 from fragment 1.
    packet.setData(QByteArray(k1obc::FileDownloadPacket::fragmentBytes, fill));
    // Index and name both enter the signature, so fragments of two files differ here even when
    // their indices are equal.
    packet.setSignature(QByteArray(10, char(index)) + name.toLatin1());
    return packet.toByteArray();
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestPacketDecoderRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        k1obc::registerObcTypes();
        // Argument types of queued signals must be registered with the meta-object system;
        // otherwise Qt drops the call with a warning.
        qRegisterMetaType<SatelliteChanger::Satellites>();
        qRegisterMetaType<uint16_t>("uint16_t");
    }

    // A KELP-P sync packet and the RA256-coded frame after it (the first part
    // of a spectrum measurement; RA256 carries the 256-byte packet types),
    // received with bit errors, from the decoder's own thread to the table.
    void oneFrameFromTheAirToTheTable() {
        QTemporaryDir dir;
        QThread thread;
        // On the heap because the decoder is deleted in its own thread at the end, not by this
        // scope.
        auto* decoder = new PacketDecoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        decoder->moveToThread(&thread);
        PacketTableModel table(QApplication::clipboard());
        // The table stays in the main thread, so this automatic connection queues each packet, and
        // rows appear only while the main thread processes events.
        connect(decoder, &PacketDecoder::newPacket, &table, &PacketTableModel::newPacket);
        // Both spies record in the thread that emits, so they are read only after that thread has
        // ended.
        QSignalSpy uploads(decoder, &PacketDecoder::newPacketMinimal);
        QSignalSpy lengths(decoder, &PacketDecoder::newPacketLength);
        thread.start();

        const QByteArray spectrum = [] {
            QByteArray bytes = packet(5, 256, kReceivedSecs - 5, 9);
            // These two bytes are the part index and the number of parts: 0 and 3 appear below as
            // "1/3".
            bytes[14] = 0;
            bytes[15] = 3;
            return bytes;
        }();
        const QString frame = hex(corrupted(coded("RA256", spectrum), 40));
        // Queued to the decoder's thread as one call, so satellite, prefix, sync packet and frame
        // are handled there in exactly this order. The frame is captured by value because the call
        // runs later.
        QMetaObject::invokeMethod(decoder, [decoder, frame] {
            decoder->changeSatellite(Satellites::KELPP);
            decoder->changePrefix("kelpp");
            decoder->decodablePacketReceived(receivedAt(), "SDR 1250 BPS", hex(kCommonPrefix + kRa256At5000));
            decoder->decodablePacketReceived(receivedAt(), "SDR 5000 BPS", frame);
        });
        // Polls while processing events, which is what delivers the queued packets to the table.
        QTRY_COMPARE(table.rowCount(), 2);
        // As the program ends: the decoder goes with its thread, its timers stopped there.
        connect(&thread, &QThread::finished, decoder, &QObject::deleteLater);
        // Must be connected before quit(), or the deletion could happen unobserved. Once wait()
        // has returned, the deferred deletion has been carried out.
        QSignalSpy destroyed(decoder, &QObject::destroyed);
        thread.quit();
        QVERIFY(thread.wait());
        QCOMPARE(destroyed.count(), 1);

        QCOMPARE(lengths.first().first().toUInt(), 514u);
        // The newest row comes first, so the sync packet is row 1. The reception time and the
        // readable text are left out of this comparison.
        QCOMPARE(
            table.detailedInformation(1).mid(1, 6),
            (QStringList{"SDR 1250 BPS", "TX Sync", "-", "", "KELP-P", hex(kCommonPrefix + kRa256At5000)}));
        const QStringList details = table.detailedInformation(0);
        QCOMPARE(details.mid(0, 7), (QStringList{"2021-03-01T12:00:00Z", "SDR 5000 BPS", "Spectrum data 1/3",
                                                 "RA256", hex(spectrum.right(10)), "KELP-P", hex(spectrum)}));
        QVERIFY(details.at(7).startsWith("2021-03-01T11:59:55Z === Spectrum ===\n\nPart: 1 / 3"));
        QVERIFY(table.getPacket(0).canConvert<k1obc::SpectrumPacket>());
        // Two packets reached the table but only one was announced here: the sync packet does not
        // come through this signal.
        QCOMPARE(uploads.count(), 1);
        QCOMPARE(uploads.first().at(0).toString(), hex(spectrum));
        QCOMPARE(uploads.first().at(1).value<Satellites>(), Satellites::KELPP);
        // The log holds the frame as received, bit errors included, and has no line for the sync
        // packet. Its name is the prefix, an underscore and the name given to the constructor.
        QCOMPARE(QString::fromLatin1(readAll(dir.path() + "/kelpp_packets.txt")),
                 "Timestamp: 2021-03-01T12:00:00Z\tSource: SDR 5000 BPS\tENCODED data: " + frame + "\n");
    }

    void everyCodeRecoversADamagedFrame_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("packetBytes");
        QTest::addColumn<int>("flips");
        QTest::newRow("AO40Short") << "AO40Short" << 128 << 30;
        QTest::newRow("AO40") << "AO40" << 256 << 60;
        QTest::newRow("RA128") << "RA128" << 128 << 20;
        QTest::newRow("RA256") << "RA256" << 256 << 40;
    }

    void everyCodeRecoversADamagedFrame() {
        QFETCH(QString, encoding);
        QFETCH(int, packetBytes);
        QFETCH(int, flips);
        QTemporaryDir dir;
        PacketDecoder decoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        DecoderProbe probe(decoder);
        decoder.changeSatellite(Satellites::VEX1);
        // The packet type goes with the size: 1 for 128 bytes, 8 for 256. No sync packet comes
        // first, so the decoder has to find the code from the frame itself.
        const QByteArray sent = packet(packetBytes == 128 ? 1 : 8, packetBytes, kReceivedSecs, 3);
        decoder.decodablePacketReceived(receivedAt(), "GNDConnection",
                                        hex(corrupted(coded(encoding, sent), flips)));
        QCOMPARE(probe.packets.size(), 1);
        QCOMPARE(probe.packets.first().encoding, encoding);
        QCOMPARE(probe.packets.first().decoded, hex(sent));
    }

    void anUncorrectableFrameEndsSilently() {
        QTemporaryDir dir;
        PacketDecoder decoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        DecoderProbe probe(decoder);
        decoder.decodablePacketReceived(receivedAt(), "SDR", hex(QByteArray(650, '\x5a')));
        // Comparing the whole event list also proves that no packet followed the rejection.
        QCOMPARE(probe.events, QStringList{"rejected error correction failed"});
    }

    // Fragments of "../up" (300 bytes, 2 fragments) and "log" (500 bytes, 3
    // fragments), interleaved as when fragments are lost, then a timeout.
    void fileFragmentsAreReassembledInsideTheDownloadsFolder() {
        QTemporaryDir dir;
        const QString downloads = dir.path() + "/downloads/";
        QVERIFY(QDir().mkpath(downloads));
        PacketDecoder decoder(dir.path() + "/", "packets.txt", downloads, nullptr);
        decoder.changeSatellite(Satellites::KELP1);
        decoder.changePrefix("kelp1");
        const auto receive = [&](const QByteArray& bytes) {
            decoder.manualPacketInputAt(receivedAt(), "MANUAL", hex(bytes));
        };
        // Each of the three characters in "../" becomes an underscore, and one more separates the
        // prefix, which makes four in a row.
        const QString up = downloads + "kelp1____up.satfile";
        const QString log = downloads + "kelp1_log.satfile";

        receive(fragment("../up", 300, 0, 2, 'a'));
        receive(fragment("log", 500, 0, 3, 'b'));
        QVERIFY(QFile::exists(up + ".partial"));
        receive(fragment("../up", 300, 1, 2, 'c'));
        // The padding of the last fragment is cut off at the file size: 217 + 83 = 300.
        QCOMPARE(readAll(up), QByteArray(217, 'a') + QByteArray(83, 'c'));
        QVERIFY(!QFile::exists(up + ".partial"));
        QVERIFY(QFile::exists(log + ".partial"));

        // The last fragment ends the download, still without fragment 1.
        receive(fragment("log", 500, 2, 3, 'd'));
        QVERIFY(!QFile::exists(log));
        receive(fragment("log", 500, 1, 3, 'e'));
        // Has to be announced before the call that logs it; the test also fails if the message
        // never comes.
        QTest::ignoreMessage(QtInfoMsg, "No packet received in time, waiting for sync packet");
        decoder.syncTimedOut();
        // 217 + 217 + 66 = 500, in index order although fragment 1 came last.
        QCOMPARE(readAll(log), QByteArray(217, 'b') + QByteArray(217, 'e') + QByteArray(66, 'd'));
        QCOMPARE(QDir(downloads).entryList(QDir::Files),
                 (QStringList{"kelp1____up.satfile", "kelp1_log.satfile"}));
        // Only the packet log lies here, so "../up" did not climb out of the downloads folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kelp1_packets.txt"});
    }

    // The SDR and the ground-station link deliver the same fragments: the
    // second copies change nothing, so no stray partial file is left beside
    // the complete file, and a newer file of the same name whose last
    // fragment is lost is not completed with the older file's bytes.
    void secondCopiesOfFragmentsChangeNothing() {
        QTemporaryDir dir;
        const QString downloads = dir.path() + "/";
        PacketDecoder decoder(downloads, "packets.txt", downloads, nullptr);
        decoder.changeSatellite(Satellites::KELP1);
        decoder.changePrefix("kelp1");
        const QString log = downloads + "kelp1_log.satfile";
        const QByteArray older = QByteArray(217, 'a') + QByteArray(217, 'b') + QByteArray(66, 'c');

        for (int index = 0; index < 3; ++index) {
            for (const QString source : {"SDR 5000 BPS", "GNDConnection"})
                decoder.manualPacketInputAt(receivedAt(), source,
                                            hex(fragment("log", 500, index, 3, char('a' + index))));
        }
        QCOMPARE(readAll(log), older);
        QVERIFY(!QFile::exists(log + ".partial"));

        // The name and size stay the same, so only the file time tells this file from the older
        // one, whose time is 0.
        const quint32 newer = quint32(kReceivedSecs);
        decoder.manualPacketInputAt(receivedAt(), "SDR 5000 BPS",
                                    hex(fragment("log", 500, 0, 3, 'x', newer)));
        decoder.manualPacketInputAt(receivedAt(), "SDR 5000 BPS",
                                    hex(fragment("log", 500, 1, 3, 'y', newer)));
        decoder.finishReception();
        QCOMPARE(readAll(log), older);
        QVERIFY(QFile::exists(log + ".partial"));
    }
};

QTEST_MAIN(TestPacketDecoderRoad)
#include "tst_packetdecoder_road.moc"
