/*
 * Generates a noisy pass with Doppler shift and drift, writes it to a temporary file and plays it
 * through a real SDRThread into a real PacketDecoder. The test tunes the thread and selects the
 * satellite before reading starts, then waits in the event loop for the decoded packets. Two are
 * expected: the sync packet at 1250 bit/s and the data packet at 5000 bit/s.
 */
#include "decoding/PacketDecoder.h"
#include "frontends/SDRThread.h"
#include "frontends/simulation/PassSimulation.h"
#include "frontends/sources/IqFileSource.h"
#include "tracking/PredicterController.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

// A HAM repeater packet (type 8, 256 bytes) stamped 1000 s after the epoch,
// which the decoder's plausibility test admits.
std::vector<std::uint8_t> hamRepeaterPacket() {
    // The fixed seed makes each call return the same bytes, so the test can build the packet again
    // for the comparison.
    std::mt19937 random(21);
    std::vector<std::uint8_t> packet(256);
    for (auto& byte : packet) {
        byte = static_cast<std::uint8_t>(random());
    }
    packet[0] = 8;
    const std::uint32_t timestamp = 1000;
    for (int i = 0; i < 4; ++i) {
        // Little-endian after the type byte: 1000 is 0x3E8, so bytes 1 to 4 become E8 03 00 00.
        packet[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(timestamp >> (8 * i));
    }
    return packet;
}

} // namespace

// A pass generated with noise, played from a recording through the SDR
// front-end into the packet decoder, as a dongle would feed it.
class TestSdrReception : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt can pass these types through queued signals between threads only once they are
        // registered.
        qRegisterMetaType<std::complex<float>>();
        qRegisterMetaType<SatelliteChanger::Satellites>("Satellites");
        // The tracking controller connects by the same names as the stand-ins.
        [[maybe_unused]] auto connectsTracker = &SDRThread::connectTracker<PredicterController>;
    }

    void generatedPassIsDecoded() {
        QTemporaryDir dir;
        PassSettings pass;
        pass.satellite = SatelliteChanger::Satellites::KELP1;
        pass.rateBps = 5000;
        pass.mode = 4;
        // The signal starts at 11300 Hz above the tuned frequency and then falls by 40 Hz each
        // second.
        pass.signal.carrier.offsetHz = 12500.0 - 1200.0;
        pass.signal.carrier.driftHzPerSecond = -40.0;
        pass.signal.ebN0Db = 12.0;
        pass.signal.noiseSeed = 3;
        pass.signal.preambleBits = 16;
        const std::vector<std::uint8_t> iq = simulatePass(pass, {hamRepeaterPacket()});
        QFile file(dir.filePath(QStringLiteral("pass.iq")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(iq.data()), static_cast<qint64>(iq.size()));
        // Closing flushes the file, so the source that opens it by name finds the whole recording.
        file.close();

        PacketDecoder decoder(dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              dir.path() + QLatin1Char('/'), nullptr);
        SDRThread thread(
            std::make_unique<IqFileSource>(IqFileSourceSettings{file.fileName().toStdString(), false}));
        thread.connectDecoder(&decoder);
        thread.start();
        thread.refreshSdrDevices();
        // The satellite transmits at 437332500 + 12500 = 437345000 Hz; the correction below moves
        // the receiver down to the 11300 Hz where the pass starts.
        thread.newBaseFrequenciesSlot(437332500, 12500);
        // The tracker's Doppler correction for this pass.
        thread.setDopplerFrequency(-1200);
        decoder.changeSatellite(SatelliteChanger::Satellites::KELP1);
        // The spy is attached before reading starts, so that it misses no packet.
        QSignalSpy packets(&decoder, &PacketDecoder::newPacket);
        thread.startReading(0, 0.0, 0, false);

        // Waits up to 10 s with the event loop running, which delivers what the SDR thread sends.
        QTRY_COMPARE_WITH_TIMEOUT(packets.count(), 2, 10000);
        QCOMPARE(packets.at(0).at(1).toString(), QStringLiteral("SDR 1250 BPS"));
        QCOMPARE(packets.at(0).at(2).toString(), QStringLiteral("TX Sync"));
        QCOMPARE(packets.at(1).at(1).toString(), QStringLiteral("SDR 5000 BPS"));
        QCOMPARE(packets.at(1).at(2).toString(), QStringLiteral("HAM repeater"));
        QCOMPARE(packets.at(1).at(3).toString(), QStringLiteral("RA256"));
        const std::vector<std::uint8_t> sent = hamRepeaterPacket();
        // The 256 bytes are compared as 512 upper-case hex digits.
        QCOMPARE(packets.at(1).at(6).toString(),
                 QString::fromLatin1(
                     QByteArray(reinterpret_cast<const char*>(sent.data()), 256).toHex().toUpper()));
    }
};

QTEST_GUILESS_MAIN(TestSdrReception)
#include "tst_sdrreception.moc"
