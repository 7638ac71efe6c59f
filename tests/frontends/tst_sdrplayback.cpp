#include "decoding/PacketDecoder.h"
#include "frontends/SdrPlayback.h"
#include "frontends/simulation/PassSimulation.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A HAM repeater packet (type 8, 256 bytes) stamped 1000 s after the epoch.
std::vector<std::uint8_t> hamRepeaterPacket() {
    std::vector<std::uint8_t> packet(256);
    for (std::size_t i = 0; i < packet.size(); ++i) {
        packet[i] = static_cast<std::uint8_t>(7 * i + 3);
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
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSdrPlayback)
#include "tst_sdrplayback.moc"
