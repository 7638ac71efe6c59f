#include "decoding/PacketDecoder.h"
#include "frontends/KELPRadio.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"
#include "obc-packet-helpers/registerObcTypes.h"
#include "tracking/PredicterController.h"
#include "tst_serialporthandler/PtyPair.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

using Satellites = SatelliteChanger::Satellites;

namespace {

constexpr int kWaitMs = 20000;
// Rate index and mode of 5000 bit/s RA256 in a sync packet.
constexpr int kRateIndex5000 = 3;
constexpr int kModeRa256 = 4;

QString hex(const std::vector<uint8_t>& bytes) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex().toUpper());
}

// The first part of a spectrum measurement, time-stamped a few seconds ago,
// so that it is plausible when it arrives now.
std::vector<uint8_t> spectrumPart() {
    std::vector<uint8_t> bytes(256, 0);
    bytes[0] = 5;
    qToLittleEndian<qint32>(qint32(QDateTime::currentSecsSinceEpoch() - 5), bytes.data() + 1);
    bytes[15] = 3;
    for (int i = 0; i < 10; ++i)
        bytes[246 + i] = uint8_t(0x90 + i);
    return bytes;
}

} // namespace

// The serial packet receiver on a pseudo-terminal, its packet lines going to
// a real decoder in the decoder's own thread.
class TestKELPRadio : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<PredicterController> predicter_;

private slots:
    void initTestCase() {
        k1obc::registerObcTypes();
        qRegisterMetaType<SatelliteChanger::Satellites>();
        qRegisterMetaType<uint16_t>("uint16_t");
    }
    void init() { predicter_ = std::make_unique<PredicterController>(dir_.path() + "/", 1); }
    void cleanup() { predicter_.reset(); }

    // Started with the turn-on flag and the 5 V output chosen, the receiver
    // is prepared and left with the output off; the sync packet's line makes
    // the decoder announce 5000 bit/s RA256, which the receiver is told,
    // and the next frame's line arrives as a packet with its RSSI.
    void packetLinesReachTheDecoder() {
        PtyPair pty;
        QVERIFY(pty.start());
        QThread thread;
        auto* decoder = new PacketDecoder(dir_.path() + "/", "packets.txt", dir_.path() + "/", nullptr);
        decoder->moveToThread(&thread);
        connect(&thread, &QThread::finished, decoder, &QObject::deleteLater);
        QSignalSpy packets(decoder, &PacketDecoder::newPacket);
        QSignalSpy syncMode(decoder, &PacketDecoder::newPacketLength);
        thread.start();
        QMetaObject::invokeMethod(decoder, [decoder] {
            decoder->changeSatellite(Satellites::KELPP);
            decoder->changePrefix("kelpp");
        });
        // The decoder announces sync mode once after its start.
        QVERIFY(syncMode.wait(kWaitMs));

        KELPRadio radio(predicter_.get(), decoder);
        QSignalSpy errors(&radio, &Radio::serialPortErrorSignal);
        radio.set5VOut(true);
        radio.start(pty.nearPath(), 115200, 0);
        const QByteArray prepared = "v1\nf437345000\nl000070\nd001250\nv0\n";
        QVERIFY(pty.waitForBytes(prepared.size()));
        QCOMPARE(pty.received, prepared);

        const DownlinkFrameBuilder builder(Satellites::KELPP);
        pty.writeToNear((hex(builder.syncPacket(kRateIndex5000, kModeRa256)) + " -105\r\n").toLatin1());
        const QByteArray followed = "d005000\nl000514\n";
        QVERIFY(pty.waitForBytes(prepared.size() + followed.size()));
        QCOMPARE(pty.received.mid(prepared.size()), followed);

        const std::vector<uint8_t> spectrum = spectrumPart();
        pty.writeToNear((hex(builder.codedFrame(kModeRa256, spectrum)) + "  -98\r\n").toLatin1());
        QVERIFY(QTest::qWaitFor([&] { return packets.count() == 2; }, kWaitMs));
        QCOMPARE(packets.at(0).at(1).toString(), QStringLiteral("KELPRADIO 1250 BPS"));
        QCOMPARE(packets.at(0).at(9).toInt(), -105);
        QCOMPARE(packets.at(1).at(1).toString(), QStringLiteral("KELPRADIO 5000 BPS"));
        QCOMPARE(packets.at(1).at(3).toString(), QStringLiteral("RA256"));
        QCOMPARE(packets.at(1).at(6).toString(), hex(spectrum));
        QCOMPARE(packets.at(1).at(9).toInt(), -98);
        QCOMPARE(errors.count(), 0);

        thread.quit();
        QVERIFY(thread.wait(kWaitMs));
    }

    // Lines longer than 19 characters are packets: all but the last 7
    // characters, the RSSI in the 4 before the line end (0 when it is no
    // number). Shorter lines are command replies.
    void splitsPacketLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("packet");
        QTest::addColumn<int>("rssi");
        QTest::newRow("20 characters") << "0123456789ABC  -87\r\n"
                                       << "0123456789ABC" << -87;
        QTest::newRow("malformed RSSI") << "0123456789ABCDEF x9zz\r\n"
                                        << "0123456789ABCDEF" << 0;
        QTest::newRow("19 characters, a reply") << "0123456789AB  -87\r\n" << QString() << 0;
    }

    void splitsPacketLines() {
        QFETCH(QString, line);
        QFETCH(QString, packet);
        QFETCH(int, rssi);
        PacketDecoder decoder(dir_.path() + "/", "packets.txt", dir_.path() + "/", nullptr);
        KELPRadio radio(predicter_.get(), &decoder);
        disconnect(&radio, &KELPRadio::dataReady, &decoder, nullptr);
        QSignalSpy ready(&radio, &KELPRadio::dataReady);
        if (packet.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, qPrintable("KELPRADIO command reply: " + line));
        radio.dataFromSerialPortSlot(line);
        QCOMPARE(ready.count(), packet.isEmpty() ? 0 : 1);
        if (ready.isEmpty())
            return;
        QCOMPARE(ready.at(0).at(1).toString(), QStringLiteral("KELPRADIO 1250 BPS"));
        QCOMPARE(ready.at(0).at(2).toString(), packet);
        QCOMPARE(ready.at(0).at(3).toInt(), rssi);
        QVERIFY(qAbs(ready.at(0).at(0).toDateTime().secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }

    // Without the turn-on flag only frequency, length and rate are sent; a
    // wrong baud rate is corrected; repeated announcements are sent once;
    // tracking sends the Doppler-corrected frequency and switches the 5 V
    // output.
    void commandLines() {
        PtyPair pty;
        QVERIFY(pty.start());
        PacketDecoder decoder(dir_.path() + "/", "packets.txt", dir_.path() + "/", nullptr);
        // The decoder announces sync mode once after its start.
        QSignalSpy syncMode(&decoder, &PacketDecoder::newPacketLength);
        QVERIFY(syncMode.wait(kWaitMs));
        KELPRadio radio(predicter_.get(), &decoder);
        QSignalSpy opened(&radio, &Radio::changePortSettings);
        QTest::ignoreMessage(QtWarningMsg, "Invalid baud rate for KELP receiver, should be 115200");
        radio.newBaseFrequency(435000000);
        radio.start(pty.nearPath(), 9600, 250, false);
        QCOMPARE(opened.at(0).at(1).value<SerialPortSettings>().baudRate, 115200);
        emit decoder.newDataRate(2500);
        emit decoder.newDataRate(2500);
        emit decoder.newPacketLength(70);
        emit decoder.newPacketLength(128);
        emit predicter_->trackingDataSignal(40.0, -4.2, 435004000.5, 434996000.0, 900.0, "", "");
        emit predicter_->trackingDataSignal(40.0, -6.1, 435004000.5, 434996000.0, 900.0, "", "");
        const QByteArray expected = "f435000250\nl000070\nd001250\nd002500\nl000128\nv0\nf435004250\nv0\n";
        QVERIFY(pty.waitForBytes(expected.size()));
        QTest::qWait(500);
        QCOMPARE(pty.received, expected);
    }
};

QTEST_GUILESS_MAIN(TestKELPRadio)
#include "tst_kelpradio.moc"
