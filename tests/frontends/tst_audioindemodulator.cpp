/*
 * Feeds simulated receiver audio with one sync packet to AudioInDemodulator and checks the frames
 * it reports. The demodulator works on whole seconds: blocks of any size are collected, and a
 * frame is reported when a second is full. The first tests call its slots directly and see the
 * signals at once; the last one goes through AudioInDemodulatorThread to a PacketDecoder and has
 * to wait for the result. syncPacketAudio() and syncPacket() must describe the same packet, as the
 * received bits are compared with the sent ones.
 */
#include "decoding/DownlinkModes.h"
#include "decoding/PacketDecoder.h"
#include "frontends/audio/AudioInDemodulator.h"
#include "frontends/audio/AudioInDemodulatorThread.h"
#include "frontends/simulation/DownlinkFrameBuilder.h"
#include "frontends/simulation/PassSimulation.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kSecond = AudioInDemodulator::inputRateHz;

// Audio that starts with leadSeconds of silence, then carries a KELP-P sync
// packet announcing 1250 bit/s RA256, then silence to a whole number of seconds.
AudioBlock syncPacketAudio(double leadSeconds, std::optional<double> ebN0Db = {}, int seconds = 1) {
    PassSettings pass;
    pass.satellite = SatelliteChanger::Satellites::KELPP;
    pass.rateBps = 1250;
    pass.mode = 4;
    pass.gapSeconds = leadSeconds;
    pass.signal.preambleBits = 16;
    // The fixed seed below makes a noisy run repeatable, so a narrow limit on bit errors can be
    // set for it.
    pass.signal.ebN0Db = ebN0Db;
    pass.signal.noiseSeed = 7;
    const std::vector<std::int16_t> audio = simulateAudioPass(pass, {});
    AudioBlock block(seconds * kSecond, 0);
    // Audio shorter than the block leaves zeros behind it, longer audio is cut off. The caller has
    // to choose enough seconds for the lead and the packet to fit.
    std::copy(audio.begin(), audio.begin() + std::min<int>(block.size(), int(audio.size())), block.begin());
    return block;
}

// The rate and the mode, 1250 and 4, must match those in syncPacketAudio(). The byte array copies
// the data, so it outlives the local vector.
QByteArray syncPacket() {
    const std::vector<std::uint8_t> packet = DownlinkFrameBuilder(SatelliteChanger::Satellites::KELPP)
                                                 .syncPacket(*DownlinkModes::rateIndexForBps(1250), 4);
    return QByteArray(reinterpret_cast<const char*>(packet.data()), int(packet.size()));
}

// The received frame must have at least as many bytes as the sent one, so callers check its length
// first.
int bitErrors(const QByteArray& sent, const QString& receivedHex) {
    const QByteArray received = QByteArray::fromHex(receivedHex.toLatin1());
    int errors = 0;
    for (int i = 0; i < sent.size(); ++i) {
        // The cast keeps the count to eight bits. Where char is signed, 0x80 ^ 0x00 is the int
        // -128, which would count as 25 bits instead of 1.
        errors += qPopulationCount(quint8(sent.at(i) ^ received.at(i)));
    }
    return errors;
}

} // namespace

class TestAudioInDemodulator : public QObject {
    Q_OBJECT

private slots:
    // Registered under the short name so that an argument written that way in a signal can be
    // queued between threads.
    void initTestCase() { qRegisterMetaType<SatelliteChanger::Satellites>("Satellites"); }

    // Each input lands on round(i * 42500 / 44100); every resampled sample
    // is written, in order.
    void resamplingCoversTheSecondInOrder() {
        QCOMPARE(AudioInDemodulator::resampledIndex(0), 0);
        QCOMPARE(AudioInDemodulator::resampledIndex(1), 1);
        QCOMPARE(AudioInDemodulator::resampledIndex(44099), 42499);
        // 14 * 42500 / 44100 = 13.49: a quotient close to a half stays below it.
        QCOMPARE(AudioInDemodulator::resampledIndex(14), 13);
        // From 0 to 42499 in steps of 0 or 1 no index can be left out. Of the 44099 steps, 1600
        // repeat the index before them.
        int previous = 0;
        for (int i = 1; i < kSecond; ++i) {
            const int index = AudioInDemodulator::resampledIndex(i);
            QVERIFY2(index == previous || index == previous + 1, qPrintable(QString::number(i)));
            previous = index;
        }
    }

    void aSecondIsDemodulatedWhenItsLastSampleArrives_data() {
        QTest::addColumn<bool>("noisy");
        QTest::addColumn<int>("maxBitErrors");
        QTest::newRow("clean") << false << 0;
        // The decoder takes a sync packet with up to 172 of its 512 prefix bits wrong.
        QTest::newRow("Eb/N0 12 dB") << true << 6;
    }

    void aSecondIsDemodulatedWhenItsLastSampleArrives() {
        QFETCH(bool, noisy);
        QFETCH(int, maxBitErrors);
        AudioInDemodulator demodulator;
        QSignalSpy frames(&demodulator, &AudioInDemodulator::dataReady);
        const AudioBlock second = syncPacketAudio(0.05, noisy ? std::optional<double>(12.0) : std::nullopt);
        // With its preamble the packet ends about 0.51 s into the audio, well within these first
        // 30000 samples, yet nothing may be reported. The next block brings the total to 44099,
        // one sample short of the second.
        demodulator.demodulateSlot(second.mid(0, 30000));
        demodulator.demodulateSlot(second.mid(30000, kSecond - 30001));
        QCOMPARE(frames.count(), 0);
        demodulator.demodulateSlot(second.mid(kSecond - 1));
        QCOMPARE(frames.count(), 1);
        QCOMPARE(frames.at(0).at(1).toString(), QStringLiteral("Audio 1250 BPS"));
        const QString frame = frames.at(0).at(2).toString();
        // 140 hex digits are 70 bytes. Checking this first keeps bitErrors() within the received
        // data.
        QCOMPARE(frame.size(), 140);
        QVERIFY2(bitErrors(syncPacket(), frame) <= maxBitErrors, qPrintable(frame));
        QVERIFY(qAbs(frames.at(0).at(0).toDateTime().secsTo(QDateTime::currentDateTimeUtc())) < 5);
    }

    // A frame that straddles two seconds: a reset between them discards its
    // first part, without one it is complete.
    void aResetBetweenSecondsDiscardsThePartlyReceivedFrame_data() {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<int>("frames");
        QTest::newRow("no reset") << false << 1;
        QTest::newRow("reset") << true << 0;
    }

    void aResetBetweenSecondsDiscardsThePartlyReceivedFrame() {
        QFETCH(bool, reset);
        QFETCH(int, frames);
        AudioInDemodulator demodulator;
        QSignalSpy spy(&demodulator, &AudioInDemodulator::dataReady);
        // The 70 bytes last about 0.45 s at 1250 bit/s, so a packet starting at 0.7 s runs on into
        // the next second.
        const AudioBlock audio = syncPacketAudio(0.7, std::nullopt, 2);
        demodulator.demodulateSlot(audio.mid(0, kSecond));
        if (reset) {
            demodulator.resetDemodulatorSlot();
        }
        demodulator.demodulateSlot(audio.mid(kSecond));
        QCOMPARE(spy.count(), frames);
    }

    // The thread object relays audio into its thread and the frames to the
    // decoder, and passes the decoder's packet length on.
    void theThreadDeliversTheSyncPacketToTheDecoder() {
        QTemporaryDir dir;
        // Declared before the thread object, which holds a pointer to it, so it is destroyed after
        // that object.
        PacketDecoder decoder(dir.path() + QLatin1Char('/'), QStringLiteral("packets.txt"),
                              dir.path() + QLatin1Char('/'), nullptr);
        decoder.changeSatellite(SatelliteChanger::Satellites::KELPP);
        AudioInDemodulatorThread thread(&decoder);
        thread.start();
        // Both spies are in place before any audio is handed over, so no signal can be missed.
        QSignalSpy packets(&decoder, &PacketDecoder::newPacket);
        QSignalSpy lengths(&thread, &AudioInDemodulatorThread::changeSettingsSignal);
        const AudioBlock audio = syncPacketAudio(0.3);
        // Ten blocks of 0.1 s make exactly the one second that the demodulator needs before it
        // reports.
        for (int first = 0; first < audio.size(); first += 4410) {
            thread.demodulate(audio.mid(first, 4410));
        }
        // Waiting runs the event loop, through which signals from another thread are delivered to
        // this one.
        QVERIFY(packets.wait(20000));
        QCOMPARE(packets.at(0).at(1).toString(), QStringLiteral("Audio 1250 BPS"));
        QCOMPARE(packets.at(0).at(2).toString(), QStringLiteral("TX Sync"));
        QCOMPARE(lengths.count(), 1);
        QCOMPARE(lengths.at(0).at(0).value<long>(), 514L);
    }
};

QTEST_GUILESS_MAIN(TestAudioInDemodulator)
#include "tst_audioindemodulator.moc"
