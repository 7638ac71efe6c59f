#include "decoding/PacketDecoder.h"
#include "frontends/SdrPlayback.h"
#include "frontends/simulation/PassSimulation.h"

#include "frontends/simulation/SignalGenerator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A HAM repeater packet (type 8, 256 bytes) stamped 1000 s after the epoch;
// the number varies its content and so its signature.
std::vector<std::uint8_t> hamRepeaterPacket(int number = 0) {
    std::vector<std::uint8_t> packet(256);
    for (std::size_t i = 0; i < packet.size(); ++i) {
        packet[i] = static_cast<std::uint8_t>(7 * i + 3 + 11 * number);
    }
    packet[0] = 8;
    packet[1] = 0xE8;
    packet[2] = 0x03;
    packet[3] = 0;
    packet[4] = 0;
    return packet;
}

} // namespace

// Recorded I/Q through the SDR chain into the decoder without the SDR thread.
class TestSdrPlayback : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // KELP-P frames carry no framing bytes: the satellite reaches the
    // demodulators, and a buffer cut inside the frame plays on in the next call.
    void playsBytesInPiecesForTheSatellite() {
        PassSettings pass;
        pass.satellite = SatelliteChanger::Satellites::KELPP;
        pass.signal.carrier.offsetHz = 20000.0;
        pass.signal.ebN0Db = 14.0;
        pass.signal.noiseSeed = 9;
        pass.signal.preambleBits = 16;
        const std::vector<std::uint8_t> packet = hamRepeaterPacket();
        const std::vector<std::uint8_t> iq = simulatePass(pass, {packet});

        PacketDecoder decoder(m_dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              m_dir.path() + QLatin1Char('/'), nullptr);
        QSignalSpy packets(&decoder, &PacketDecoder::newPacket);
        SdrPlaybackSettings settings;
        settings.offsetHz = 20000;
        settings.satellite = SatelliteChanger::Satellites::KELPP;
        SdrPlayback playback(decoder, settings);
        const std::uint32_t cut = static_cast<std::uint32_t>(iq.size() * 3 / 4) & ~1u;
        playback.play(iq.data(), cut);
        playback.play(iq.data() + cut, static_cast<std::uint32_t>(iq.size()) - cut);

        QCOMPARE(packets.count(), 2);
        QCOMPARE(packets.at(0).at(2).toString(), QStringLiteral("TX Sync"));
        QCOMPARE(packets.at(1).at(1).toString(), QStringLiteral("SDR 5000 BPS"));
        QCOMPARE(packets.at(1).at(5).toString(), QStringLiteral("KELP-P"));
        QCOMPARE(packets.at(1).at(6).toString(),
                 QString::fromLatin1(
                     QByteArray(reinterpret_cast<const char*>(packet.data()), 256).toHex().toUpper()));
        QVERIFY(playback.framesDelivered() >= 2);
    }

    // A satellite's sequence of frames with the generator's short gap
    // between them: every one must come through, not only those that follow
    // a long pause.
    void backToBackFramesAllArrive_data() {
        using S = SatelliteChanger::Satellites;
        QTest::addColumn<S>("satellite");
        QTest::addColumn<int>("rateBps");
        QTest::addColumn<double>("ebN0Db");
        QTest::newRow("KELP-1 framed, clean") << S::KELP1 << 5000 << 0.0;
        QTest::newRow("KELP-P, clean") << S::KELPP << 5000 << 0.0;
        QTest::newRow("VEX-1, clean") << S::VEX1 << 5000 << 0.0;
        QTest::newRow("KELP-1 framed, 12 dB") << S::KELP1 << 5000 << 12.0;
        QTest::newRow("KELP-1 framed, 1250 bit/s") << S::KELP1 << 1250 << 0.0;
        QTest::newRow("VEX-1, 12500 bit/s, 12 dB") << S::VEX1 << 12500 << 12.0;
    }
    void backToBackFramesAllArrive() {
        QFETCH(SatelliteChanger::Satellites, satellite);
        QFETCH(int, rateBps);
        QFETCH(double, ebN0Db);
        PassSettings pass;
        pass.satellite = satellite;
        pass.rateBps = static_cast<std::uint32_t>(rateBps);
        pass.signal.carrier.offsetHz = 20000.0;
        if (ebN0Db > 0.0) {
            pass.signal.ebN0Db = ebN0Db;
        }
        QCOMPARE(passPlayedBack(pass, 8), expectedPackets(8));
    }

    // What a real dongle delivers: a sample clock that is off, which drifts
    // the symbol timing through a frame from wherever it started (the gap
    // before each burst moves the start by a share of a 5000 bit/s symbol),
    // and a DC offset at the centre frequency with the signal right on it.
    void receivesWhatDonglesDeliver_data() {
        QTest::addColumn<double>("clockErrorPpm");
        QTest::addColumn<double>("timingPhase");
        QTest::addColumn<double>("offsetHz");
        QTest::addColumn<double>("dcOffset");
        for (const double ppm : {-60.0, 100.0}) {
            for (const double phase : {0.0, 0.25, 0.5, 0.75}) {
                QTest::addRow("%+.0f ppm, timing phase %.2f", ppm, phase) << ppm << phase << 20000.0 << 0.0;
            }
        }
        QTest::newRow("on the DC spike") << 0.0 << 0.0 << 0.0 << 4.0;
    }
    void receivesWhatDonglesDeliver() {
        QFETCH(double, clockErrorPpm);
        QFETCH(double, timingPhase);
        QFETCH(double, offsetHz);
        QFETCH(double, dcOffset);
        PassSettings pass;
        pass.signal.carrier.offsetHz = offsetHz;
        pass.signal.clockErrorPpm = clockErrorPpm;
        pass.signal.dcOffsetI = dcOffset;
        pass.signal.dcOffsetQ = -dcOffset;
        pass.signal.ebN0Db = 12.0;
        pass.signal.noiseSeed = 17;
        pass.gapSeconds += timingPhase / 5000.0;
        QCOMPARE(passPlayedBack(pass, 4), expectedPackets(4));
    }

    // Sync-length candidates that are no sync packet: the decoder has judged
    // each before its signal returns, so playback must not pause for a
    // verdict (SDRWorker::syncVerdictWaitMs each, 3 s in all).
    void playbackDoesNotWaitForVerdicts() {
        constexpr int burstCount = 30;
        SignalGenerator generator(SignalGeneratorSettings{});
        for (int i = 0; i < burstCount; ++i) {
            generator.addGap(0.05);
            generator.addBurst(1250.0, std::vector<std::uint8_t>(70, static_cast<std::uint8_t>(i)));
        }
        generator.addGap(0.05);
        const std::vector<std::uint8_t> iq = generator.toIq();
        PacketDecoder decoder(m_dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              m_dir.path() + QLatin1Char('/'), nullptr);
        SdrPlayback playback(decoder, SdrPlaybackSettings{});
        QElapsedTimer elapsed;
        elapsed.start();
        playback.play(iq.data(), static_cast<std::uint32_t>(iq.size()));
        QVERIFY(playback.framesDelivered() >= burstCount);
        QVERIFY2(elapsed.elapsed() < burstCount * SDRWorker::syncVerdictWaitMs / 2,
                 qPrintable(QString::number(elapsed.elapsed())));
    }

    void reportsAnUnreadableRecording_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("no-such-pass.iq"));
        QTest::newRow("a folder") << m_dir.path();
    }

    void reportsAnUnreadableRecording() {
        QFETCH(QString, path);
        PacketDecoder decoder(m_dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              m_dir.path() + QLatin1Char('/'), nullptr);
        SdrPlaybackSettings settings;
        settings.recordingPath = QFile::encodeName(path).toStdString();
        SdrPlayback playback(decoder, settings);
        QVERIFY(!playback.playRecording());
        QCOMPARE(playback.framesDelivered(), 0);
    }

private:
    // Plays a generated pass of that many HAM repeater packets at 5000 bit/s
    // RA256 through the chain into a decoder; returns the packets decoded.
    QStringList passPlayedBack(PassSettings pass, int packetCount) {
        pass.signal.preambleBits = 16;
        std::vector<std::vector<std::uint8_t>> sent;
        for (int i = 0; i < packetCount; ++i) {
            sent.push_back(hamRepeaterPacket(i));
        }
        const std::vector<std::uint8_t> iq = simulatePass(pass, sent);
        PacketDecoder decoder(m_dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              m_dir.path() + QLatin1Char('/'), nullptr);
        QSignalSpy packets(&decoder, &PacketDecoder::newPacket);
        SdrPlaybackSettings settings;
        settings.offsetHz = static_cast<int>(pass.signal.carrier.offsetHz);
        settings.satellite = pass.satellite;
        SdrPlayback playback(decoder, settings);
        playback.play(iq.data(), static_cast<std::uint32_t>(iq.size()));
        QStringList received;
        for (const auto& arguments : packets) {
            if (arguments.at(2).toString() == QLatin1String("HAM repeater")) {
                received << arguments.at(6).toString();
            }
        }
        return received;
    }

    static QStringList expectedPackets(int packetCount) {
        QStringList expected;
        for (int i = 0; i < packetCount; ++i) {
            const std::vector<std::uint8_t> packet = hamRepeaterPacket(i);
            expected << QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(packet.data()), 256).toHex().toUpper());
        }
        return expected;
    }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSdrPlayback)
#include "tst_sdrplayback.moc"
