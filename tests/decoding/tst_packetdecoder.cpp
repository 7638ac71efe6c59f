/*
 * Feeds PacketDecoder with frames as hex text and compares what it announces. DecoderProbe turns
 * the decoder's signals into short strings such as "rate 1250", so a test can check both their
 * values and their order. A sync packet sets the rate, length and timeout for the frame that
 * follows; a timeout or a bad sync packet leads back to sync mode, 70 bytes at 1250 bit/s. Most
 * tests call the decoder directly in their own thread, and one runs it in a second thread to check
 * that calls are passed over in order.
 */
#include "decoding/PacketDecoder.h"
#include "racoder/RaFrameEncoder.h"
#include "tst_packetdecoder/DecoderProbe.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace decodertest;
using Satellites = SatelliteChanger::Satellites;

namespace {

// Each prefix is 64 bytes, or 512 bits. With three bytes for the rate index and three for the mode
// a sync packet has the 70 bytes that sync mode asks for.
const QByteArray kKelp1Prefix = QByteArray::fromHex("a39e1a556bcb5c2f2a5cadd532fe851ddce8bce5137ebabd9d443151"
                                                    "3c92266cf36898daa3ba7f84863295ac8d4e668b7f7be014e23c49"
                                                    "4532e45c44f56d2d0a");
// The first piece ends in the middle of a byte. That does no harm, as the literals are joined
// before fromHex sees them.
const QByteArray kCommonPrefix = QByteArray::fromHex("97fdd37b0f1f6d08f7835d9e5982c0fd1dcaad3b5bebd493e14a04d"
                                                     "228ddf90153d2e66c5b256531c57ce7f138612d5c033ac68890db8c"
                                                     "8c42f3517543a08393");
const QByteArray kHamPrefix = QByteArray::fromHex("e07f069a24e2575b377e39c94bc07aee13fbfa9ef8371344e22b041320"
                                                  "c024f9b5920f1eb74f54c59d1673d0224507d24bc247fa8521a7"
                                                  "0cb6bc0b7461cdebf6");

// One bit per byte, eight times repeated, most significant bit first.
QByteArray bitBytes(int value) {
    QByteArray bytes;
    // Three bits, so value must lie in 0 to 7: 3 gives 00 ff ff, 4 gives ff 00 00.
    for (int bit = 2; bit >= 0; --bit)
        bytes.append(char(value >> bit & 1 ? 0xff : 0x00));
    return bytes;
}

// The prefix with its first flippedBits bits inverted, then rate index and mode.
QByteArray syncPacket(const QByteArray& prefix, int rateIndex, int mode, int flippedBits = 0) {
    // A copy, so the constant stays intact. 172 flipped bits cover bytes 0 to 20 and the upper
    // half of byte 21.
    QByteArray bytes = prefix;
    for (int bit = 0; bit < flippedBits; ++bit)
        bytes[bit / 8] = char(bytes.at(bit / 8) ^ (0x80 >> (bit % 8)));
    return bytes + bitBytes(rateIndex) + bitBytes(mode);
}

// An RA128-coded frame of a plausible telemetry packet, wrapped in KELP-1's
// framing bytes when asked.
QString ra128Frame(bool framed) {
    const QByteArray data = packet(1, 128);
    RaFrameEncoder encoder;
    const std::vector<uint8_t> coded =
        encoder.encode(reinterpret_cast<const uint8_t*>(data.constData()), 128);
    QByteArray frame(reinterpret_cast<const char*>(coded.data()), int(coded.size()));
    // The 128 data bytes become 260 coded ones, and four more at each end make 268.
    if (framed)
        frame = QByteArray(4, '\x55') + frame + QByteArray(4, '\x55');
    return hex(frame);
}

// A decoder with its own folder and a probe. Members are built from top to bottom, so the folder
// exists before the decoder gets its paths and the decoder before the probe attaches; they go in
// reverse order. The satellite is chosen last, in the constructor body.
struct Station {
    explicit Station(Satellites satellite) { decoder.changeSatellite(satellite); }
    QTemporaryDir dir;
    PacketDecoder decoder{dir.path() + "/", "packets.txt", dir.path() + "/", nullptr};
    DecoderProbe probe{decoder};
};

} // namespace

class TestPacketDecoder : public QObject {
    Q_OBJECT

private slots:
    // Both entry points, received and typed, must refuse the same kinds of text, each naming
    // itself in the warning. The lower-case rows hold a valid packet, so only the letter case can
    // be the reason.
    void rejectsMalformedText_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        const QString lower = hex(packet(1, 128)).toLower();
        QTest::newRow("empty frame") << false << ""
                                     << "length of 0 from.*SDR 1250 BPS";
        QTest::newRow("lower-case frame")
            << false << lower << "non upperHexString.*in decodablePacketReceived";
        QTest::newRow("not hexadecimal") << false << "01G2"
                                         << "non upperHexString.*in decodablePacketReceived";
        QTest::newRow("empty typed text") << true << ""
                                          << "manualPacketInput received.*length of 0 from.*SDR";
        QTest::newRow("lower-case typed text") << true << lower << "non upperHexString.*in manualPacketInput";
    }

    void rejectsMalformedText() {
        QFETCH(bool, manual);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        Station station(Satellites::KELPP);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        if (manual)
            station.decoder.manualPacketInput("SDR 1250 BPS", text);
        else
            station.decoder.decodablePacketReceived(receivedAt(), "SDR 1250 BPS", text);
        // Exactly one rejection and no packet: bad text must not reach the later decoding steps.
        QVERIFY(station.probe.packets.isEmpty());
        QCOMPARE(station.probe.events.size(), 1);
        QVERIFY(station.probe.events.first().startsWith("rejected "));
    }

    // The same coded frame is accepted at 268 bytes for KELP-1 and at 260 for KELP-P. The other
    // two pairings have an unknown length and must not be decoded by guessing at the framing.
    void kelp1FramingDecidesTheLength_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("KELP-1, framed 268 bytes") << Satellites::KELP1 << true << true;
        QTest::newRow("KELP-1, bare 260 bytes") << Satellites::KELP1 << false << false;
        QTest::newRow("KELP-P, bare 260 bytes") << Satellites::KELPP << false << true;
        QTest::newRow("KELP-P, framed 268 bytes") << Satellites::KELPP << true << false;
    }

    void kelp1FramingDecidesTheLength() {
        QFETCH(Satellites, satellite);
        QFETCH(bool, framed);
        QFETCH(bool, decoded);
        Station station(satellite);
        if (!decoded)
            QTest::ignoreMessage(QtWarningMsg, "Unknown packet length");
        station.decoder.decodablePacketReceived(receivedAt(), "SDR 1250 BPS", ra128Frame(framed));
        QCOMPARE(station.probe.packets.size(), decoded ? 1 : 0);
        if (decoded) {
            QCOMPARE(station.probe.packets.first().encoding, QStringLiteral("RA128"));
            // The framing is stripped and the coding undone, so the 128 bytes that went into the
            // encoder come back.
            QCOMPARE(station.probe.packets.first().decoded, hex(packet(1, 128)));
        }
    }

    void syncPrefixNeedsMoreThan339AgreeingBits_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<int>("flippedBits");
        QTest::addColumn<bool>("accepted");
        // 512 - 172 = 340 bits agree, just enough; one more flip leaves 339, which is refused.
        QTest::newRow("common, 340 bits agree") << Satellites::UNSET << kCommonPrefix << 172 << true;
        QTest::newRow("common, 339 bits agree") << Satellites::UNSET << kCommonPrefix << 173 << false;
        QTest::newRow("KELP-1, 340 bits agree") << Satellites::KELP1 << kKelp1Prefix << 172 << true;
        QTest::newRow("KELP-1, 339 bits agree") << Satellites::KELP1 << kKelp1Prefix << 173 << false;
        // The last two rows flip nothing. An intact prefix is still refused when the chosen
        // satellite does not use it.
        QTest::newRow("KELP-1 prefix from VEX-1") << Satellites::VEX1 << kKelp1Prefix << 0 << false;
        QTest::newRow("HAM prefix from KELP-P") << Satellites::KELPP << kHamPrefix << 0 << false;
    }

    void syncPrefixNeedsMoreThan339AgreeingBits() {
        QFETCH(Satellites, satellite);
        QFETCH(QByteArray, prefix);
        QFETCH(int, flippedBits);
        QFETCH(bool, accepted);
        Station station(satellite);
        if (!accepted) {
            // The prefix check and its caller each write a warning, so both have to be announced.
            QTest::ignoreMessage(QtWarningMsg,
                                 "Sync packet is invalid, perhaps does not start with the specified prefix");
            QTest::ignoreMessage(QtWarningMsg, "invalid sync packet, dropping it");
        }
        station.decoder.decodablePacketReceived(receivedAt(), "SDR 1250 BPS",
                                                hex(syncPacket(prefix, 3, 4, flippedBits)));
        // A refused packet takes the decoder back to sync mode before the rejection is reported.
        // Rate index 3 and mode 4 of the packet must leave no trace.
        const QStringList dropped{"stop", "rate 1250", "length 70", "rejected invalid sync packet"};
        if (accepted)
            QCOMPARE(station.probe.events.first(), QStringLiteral("reset"));
        else
            QCOMPARE(station.probe.events, dropped);
    }

    // The rate index selects 500, 1250, 2500, 5000, 12500, 25000 and, for 7, 125000 bit/s; no row
    // uses 6. Modes 1 to 7 select the coding and with it the frame length, and mode 0 announces
    // that no frame follows.
    void syncPacketAnnouncesRateLengthAndTimeout_data() {
        QTest::addColumn<Satellites>("satellite");
        QTest::addColumn<QByteArray>("sync");
        QTest::addColumn<QStringList>("expected");
        // The timeout covers the frame and 4 more bytes: 518000 / 625 bytes per second = 828.8,
        // truncated, times 4, plus 200 gives 3512 ms.
        QTest::newRow("RA256 at 5000 bit/s")
            << Satellites::KELPP << syncPacket(kCommonPrefix, 3, 4)
            << QStringList{"reset", "rate 5000", "length 514", "timeout 3512", "packet TX Sync"};
        // The length grows from 514 to 522, but the timeout stays at 3512: the framing bytes are
        // not counted in it.
        QTest::newRow("KELP-1 frames carry 8 framing bytes")
            << Satellites::KELP1 << syncPacket(kKelp1Prefix, 3, 4)
            << QStringList{"reset", "rate 5000", "length 522", "timeout 3512", "packet TX Sync"};
        // 264000 / 156.25 = 1689.6, truncated, times 4, plus 200.
        QTest::newRow("RA128 at 1250 bit/s")
            << Satellites::KELP1 << syncPacket(kKelp1Prefix, 1, 3)
            << QStringList{"reset", "rate 1250", "length 268", "timeout 6956", "packet TX Sync"};
        // 337000 / 62.5 = 5392 without a remainder, times 4, plus 200.
        QTest::newRow("AO40Short at 500 bit/s")
            << Satellites::VEX1 << syncPacket(kCommonPrefix, 0, 1)
            << QStringList{"reset", "rate 500", "length 333", "timeout 21768", "packet TX Sync"};
        QTest::newRow("AO40 at 2500 bit/s")
            << Satellites::KELPP << syncPacket(kCommonPrefix, 2, 2)
            << QStringList{"reset", "rate 2500", "length 650", "timeout 8568", "packet TX Sync"};
        QTest::newRow("RA512 at 12500 bit/s")
            << Satellites::UNSET << syncPacket(kCommonPrefix, 4, 5)
            << QStringList{"reset", "rate 12500", "length 1028", "timeout 2840", "packet TX Sync"};
        QTest::newRow("RA1024 at 25000 bit/s")
            << Satellites::VEX1 << syncPacket(kCommonPrefix, 5, 6)
            << QStringList{"reset", "rate 25000", "length 2050", "timeout 2828", "packet TX Sync"};
        // 4100 bytes and 8 for the framing. The timeout again leaves the framing out: 4104000 /
        // 15625 = 262.6, so 262 * 4 + 200 = 1248.
        QTest::newRow("RA2048 at 125000 bit/s")
            << Satellites::KELP1 << syncPacket(kKelp1Prefix, 7, 7)
            << QStringList{"reset", "rate 125000", "length 4108", "timeout 1248", "packet TX Sync"};
        // No frame is to come, so there is no timeout, and the decoder goes straight back to
        // waiting for the next sync packet.
        QTest::newRow("mode 0: the satellite listens")
            << Satellites::KELPP << syncPacket(kCommonPrefix, 3, 0)
            << QStringList{"reset",     "commands 500 650 9500", "stop", "rate 1250",
                           "length 70", "packet RX Sync"};
        // For KELP-1 the common prefix itself is the message. Index 7 and mode 7 would otherwise
        // mean RA2048 at 125000 bit/s, but the events are those of mode 0.
        QTest::newRow("KELP-1 hears the common prefix as Receive")
            << Satellites::KELP1 << syncPacket(kCommonPrefix, 7, 7)
            << QStringList{"reset",     "commands 500 650 9500", "stop", "rate 1250",
                           "length 70", "packet RX Sync"};
        // The HAM prefix brings its own rate and length. Index 0 stands for 500 bit/s elsewhere,
        // yet 5000 is announced here.
        QTest::newRow("KELP-1 HAM receive")
            << Satellites::KELP1 << syncPacket(kHamPrefix, 0, 0)
            << QStringList{"reset", "rate 5000", "length 8", "timeout 200", "packet HR Sync"};
        // Rate bytes 0x1f, 0x0f, 0xf8 (5, 4, 5 ones) read 101; mode bytes 0x00, 0xf1, 0x0f read 010.
        QTest::newRow("bits by majority")
            << Satellites::KELPP << kCommonPrefix + QByteArray::fromHex("1f0ff800f10f")
            << QStringList{"reset", "rate 25000", "length 650", "timeout 1036", "packet TX Sync"};
    }

    void syncPacketAnnouncesRateLengthAndTimeout() {
        QFETCH(Satellites, satellite);
        QFETCH(QByteArray, sync);
        QFETCH(QStringList, expected);
        Station station(satellite);
        station.decoder.decodablePacketReceived(receivedAt(), "SDR 1250 BPS", hex(sync));
        // Whole lists are compared, so an additional event or a changed order fails as well.
        QCOMPARE(station.probe.events, expected);
    }

    void syncPacketIsAnnouncedEveryTimeButNeverLogged() {
        Station station(Satellites::KELPP);
        const QByteArray sync = syncPacket(kCommonPrefix, 3, 4);
        // Each announcement of a message covers one occurrence, hence the same line twice for two
        // packets.
        QTest::ignoreMessage(QtInfoMsg, "=== Sync packet ===\n\n5000 bps, mode: RA256");
        QTest::ignoreMessage(QtInfoMsg, "=== Sync packet ===\n\n5000 bps, mode: RA256");
        station.decoder.decodablePacketReceivedWithRssi(receivedAt(), "KELPRADIO 1250 BPS", hex(sync), -97);
        station.decoder.decodablePacketReceivedWithRssi(receivedAt(), "KELPRADIO 1250 BPS", hex(sync), -97);

        // The second packet is identical to the first and is announced all the same; repeats are
        // not filtered out.
        QCOMPARE(station.probe.packets.size(), 2);
        const Announced& announced = station.probe.packets.first();
        QCOMPARE(announced.timestamp, QStringLiteral("2021-03-01T12:00:00Z"));
        QCOMPARE(announced.source, QStringLiteral("KELPRADIO 1250 BPS"));
        QCOMPARE(announced.type, QStringLiteral("TX Sync"));
        QCOMPARE(announced.encoding, QStringLiteral("-"));
        QCOMPARE(announced.auth, QString());
        QCOMPARE(announced.satellite, QStringLiteral("KELP-P"));
        QCOMPARE(announced.decoded, hex(sync));
        QCOMPARE(announced.readable, QStringLiteral("=== Sync packet ===\n\n5000 bps, mode: RA256"));
        // A sync packet has no parsed content, only the readable text.
        QVERIFY(!announced.packet.isValid());
        QCOMPARE(announced.rssi, -97);
        QVERIFY(station.probe.minimal.isEmpty());
        // The folder must stay empty: neither packet may create the log file.
        QVERIFY(QDir(station.dir.path()).entryList(QDir::Files).isEmpty());
    }

    void syncTimeoutReturnsToSyncMode() {
        Station station(Satellites::KELPP);
        QSignalSpy timedOut(&station.decoder, &PacketDecoder::timeOutSpectrumReception);
        // RA128 at 125000 bit/s waits 4 × 16 + 200 ms.
        station.decoder.decodablePacketReceived(receivedAt(), "SDR", hex(syncPacket(kCommonPrefix, 7, 3)));
        QVERIFY(station.probe.events.contains("timeout 264"));
        // Drops the events of the sync packet itself, so that only those of the timeout are
        // compared.
        station.probe.clear();
        QTest::ignoreMessage(QtInfoMsg, "No packet received in time, waiting for sync packet");
        // The wait gives the decoder's timer an event loop to run in. It returns after the timeout
        // handler is done, so the events that follow this signal are recorded too.
        QVERIFY(timedOut.wait(5000));
        QCOMPARE(station.probe.events, (QStringList{"spectrum timeout", "stop", "rate 1250", "length 70"}));
    }

    void startsInSyncModeAfterOneSecond() {
        QTemporaryDir dir;
        PacketDecoder decoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        DecoderProbe probe(decoder);
        // The length is the last of the three signals, so all of them are recorded once this one
        // has arrived.
        QSignalSpy length(&decoder, &PacketDecoder::newPacketLength);
        // No event loop has run yet, so the start into sync mode must still be pending.
        QVERIFY(probe.events.isEmpty());
        QVERIFY(length.wait(5000));
        QCOMPARE(probe.events, (QStringList{"stop", "rate 1250", "length 70"}));
    }

    // QML calls the decoder in the GUI thread and tools or front-ends may call
    // it in theirs: the work still happens in the decoder's own thread, in
    // the order of the calls.
    void callsFromOtherThreadsRunInTheDecodersThread() {
        QTemporaryDir dir;
        QThread thread;
        // Created without a parent, because an object that has one cannot be moved to another
        // thread.
        auto* decoder = new PacketDecoder(dir.path() + "/", "packets.txt", dir.path() + "/", nullptr);
        decoder->moveToThread(&thread);
        // Deletes the decoder in its own thread as that thread ends; nothing here may delete it.
        connect(&thread, &QThread::finished, decoder, &QObject::deleteLater);
        // Guards emitted, which the decoder's thread fills while this one polls its size.
        QMutex mutex;
        QStringList emitted;
        // A signal from the wrong thread is marked in the text of its entry, so the final
        // comparison fails and shows which one it was.
        const auto record = [&](const QString& what) {
            const QMutexLocker lock(&mutex);
            emitted << what + (QThread::currentThread() == &thread ? "" : " in the wrong thread");
        };
        // Direct connections run the lambda in the thread that emits. Any other kind would move it
        // to the decoder's thread and hide the mistake this test looks for.
        connect(
            decoder, &PacketDecoder::newSatelliteEcho, decoder, [&] { record("echo"); },
            Qt::DirectConnection);
        connect(
            decoder, &PacketDecoder::newPacket, decoder,
            [&](const QString&, const QString&, const QString& type) { record(type); }, Qt::DirectConnection);
        connect(
            decoder, &PacketDecoder::timeOutSpectrumReception, decoder, [&] { record("finished"); },
            Qt::DirectConnection);
        thread.start();

        // All calls come from the test's thread while the decoder lives in the other, so the
        // decoder itself has to hand them over. They alternate between kinds, which would reveal a
        // call that overtakes another.
        decoder->changeSatellite(Satellites::KELPP);
        decoder->changePrefix("kelpp");
        decoder->manualPacketInput("MANUAL", hex(packet(1, 128, 0)));
        decoder->decodablePacketReceived(receivedAt(), "SDR", hex(syncPacket(kCommonPrefix, 3, 4)));
        decoder->manualPacketInputAt(receivedAt(), "MANUAL", hex(packet(2, 128, kReceivedSecs - 60, 2)));
        decoder->finishReception();
        // One entry per call except changePrefix, which none of the three connections shows; its
        // effect is seen in the file name at the end.
        const QStringList expected{"echo", "Telemetry 1/4", "TX Sync", "Telemetry 2/4", "finished"};
        const auto emittedCount = [&] {
            const QMutexLocker lock(&mutex);
            return emitted.size();
        };
        // Compared once the thread has stopped.
        (void)QTest::qWaitFor([&] { return emittedCount() >= expected.size(); }, 10000);
        thread.quit();
        // Once the thread has ended nothing writes to emitted any more, so it can be read below
        // without the lock.
        QVERIFY(thread.wait(10000));
        QCOMPARE(emitted, expected);
        // The prefix and an underscore go in front of the name given to the constructor, so the
        // change was applied before the packets were logged.
        QVERIFY(QFile::exists(dir.path() + "/kelpp_packets.txt"));
    }

    void satelliteChangeIsEchoed() {
        Station station(Satellites::UNSET);
        // The constructor of Station has already changed the satellite once. The spy comes after
        // it, so only the second change is counted.
        QSignalSpy echo(&station.decoder, &PacketDecoder::newSatelliteEcho);
        station.decoder.changeSatellite(Satellites::VEX1);
        QCOMPARE(echo.count(), 1);
        QCOMPARE(echo.at(0).at(0).value<Satellites>(), Satellites::VEX1);
    }
};

QTEST_GUILESS_MAIN(TestPacketDecoder)
#include "tst_packetdecoder.moc"
