/*
 * Runs synthetic FSK bursts through the demodulator and compares the hex frames it emits. Frames
 * come from seeded generators, burst() turns them into samples, process() consumes these, and a
 * signal spy collects each dataReady. The demodulator does not know a frame's length, so after one
 * sync word it emits a prefix at every candidate length, and the tests build their expectations
 * from such prefixes. Its state lasts across process() calls until reset().
 */
#include "frontends/MagicDemodulator.h"
#include "frontends/simulation/AwgnChannel.h"
#include "frontends/simulation/BurstBits.h"
#include "frontends/simulation/FskModulator.h"

#include <QSignalSpy>
#include <QtTest>

#include <random>

namespace {

// Has to be a whole multiple of the data rate: 1250, 2500, 5000 and 12500 bit/s give 40, 20, 10
// and 4 samples per bit.
constexpr int samplingRate = 50000;

// The standard fixes the output of mt19937, so a seed gives the same frame on every platform.
std::vector<std::uint8_t> randomFrame(int length, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(length));
    for (auto& byte : frame) {
        byte = static_cast<std::uint8_t>(generator() & 0xFF);
    }
    return frame;
}

// Converts only the first length bytes, which is how the expected prefixes are made; length must
// not exceed the vector's size.
QString hex(const std::vector<std::uint8_t>& bytes, int length) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), length).toHex().toUpper());
}

// One burst (preamble, sync word, frame) and a tail of idle bits that lets
// the filters flush the last frame bit, at the demodulator's sample rate.
std::vector<std::complex<float>> burst(int dataRate, const std::vector<std::uint8_t>& frame) {
    FskModulatorSettings settings;
    settings.sampleRateHz = samplingRate;
    FskBurstShape shape;
    shape.bitRate = dataRate;
    shape.deviationHz = dataRate / 2.0;
    FskModulator modulator(settings);
    std::vector<std::complex<float>> samples;
    modulator.appendBits(shape, burstBits(64, frame), samples);
    // Goes through the same modulator and shape as the burst, so the tail follows it directly in
    // the same sample vector.
    modulator.appendBits(shape, std::vector<std::uint8_t>(16, 0), samples);
    return samples;
}

// Argument 2 of dataReady is the frame as hex text; argument 0 is the time and argument 1 the
// source name.
QStringList frames(const QSignalSpy& spy) {
    QStringList texts;
    for (const auto& arguments : spy) {
        texts << arguments.at(2).toString();
    }
    return texts;
}

} // namespace

class TestMagicDemodulator : public QObject {
    Q_OBJECT

private slots:
    void emitsEveryCandidateLengthInOrder_data() {
        QTest::addColumn<int>("dataRate");
        QTest::addColumn<SatelliteChanger::Satellites>("satellite");
        QTest::addColumn<QList<int>>("lengths");
        using S = SatelliteChanger::Satellites;
        // The 70-byte sync packet length is tried only at 1250 bit/s. KELP-1 makes each of the
        // other lengths 8 bytes longer, for example 260 becomes 268, while 70 stays as it is.
        QTest::newRow("1250 unset") << 1250 << S::UNSET << QList<int>{70, 260, 333, 514, 650};
        QTest::newRow("1250 KELP-1") << 1250 << S::KELP1 << QList<int>{70, 268, 341, 522, 658};
        QTest::newRow("2500 VEX-1") << 2500 << S::VEX1 << QList<int>{260, 333, 514, 650};
        QTest::newRow("5000 KELP-1") << 5000 << S::KELP1 << QList<int>{268, 341, 522, 658};
        QTest::newRow("12500 KELP-P") << 12500 << S::KELPP << QList<int>{260, 333, 514, 650};
    }
    void emitsEveryCandidateLengthInOrder() {
        QFETCH(int, dataRate);
        QFETCH(SatelliteChanger::Satellites, satellite);
        QFETCH(QList<int>, lengths);
        const QString source = QStringLiteral("SDR %1 BPS").arg(dataRate);
        MagicDemodulator demodulator(samplingRate, dataRate, source);
        // The satellite decides the candidate lengths, so it is set before any samples are
        // processed.
        demodulator.newSatelliteSlot(satellite);
        QSignalSpy spy(&demodulator, &MagicDemodulator::dataReady);
        // As long as the longest candidate, 658 bytes, so that every shorter one is a prefix of
        // real data.
        const std::vector<std::uint8_t> frame = randomFrame(658, 7);
        const std::vector<std::complex<float>> samples = burst(dataRate, frame);
        demodulator.process(static_cast<int>(samples.size()), samples.data());

        QStringList expected;
        for (int length : lengths) {
            expected << hex(frame, length);
        }
        // Comparing whole lists also catches extra, missing or reordered frames.
        QCOMPARE(frames(spy), expected);
        for (const auto& arguments : spy) {
            QCOMPARE(arguments.at(1).toString(), source);
            QCOMPARE(arguments.at(0).toDateTime().timeSpec(), Qt::UTC);
        }
    }

    void constantGainChangesNoDecision_data() {
        QTest::addColumn<float>("gain");
        // Both gains are powers of two, 2^-8 and 2^12, so scaling a float changes its exponent and
        // not its digits. Any difference in the output then comes from the demodulator and not
        // from rounding in the test.
        QTest::newRow("quiet") << 1.0f / 256;
        QTest::newRow("loud") << 4096.0f;
    }
    void constantGainChangesNoDecision() {
        QFETCH(float, gain);
        const std::vector<std::uint8_t> frame = randomFrame(260, 11);
        std::vector<std::complex<float>> samples = burst(2500, frame);
        // The noise is added before the copy is made, so both demodulators see the same noise,
        // differing only in scale.
        AwgnChannel(5).addNoise(static_cast<long>(samples.size()), samples.data(), 0.9);
        std::vector<std::complex<float>> scaled = samples;
        for (auto& x : scaled) {
            x *= gain;
        }
        MagicDemodulator reference(samplingRate, 2500, QStringLiteral("reference"));
        MagicDemodulator amplified(samplingRate, 2500, QStringLiteral("amplified"));
        QSignalSpy referenceSpy(&reference, &MagicDemodulator::dataReady);
        QSignalSpy amplifiedSpy(&amplified, &MagicDemodulator::dataReady);
        reference.process(static_cast<int>(samples.size()), samples.data());
        amplified.process(static_cast<int>(scaled.size()), scaled.data());
        // Without this, two demodulators that found nothing would compare as equal.
        QVERIFY(!referenceSpy.isEmpty());
        QCOMPARE(frames(amplifiedSpy), frames(referenceSpy));
    }

    void resetDiscardsPartialFrame() {
        MagicDemodulator demodulator(samplingRate, 5000, QStringLiteral("SDR 5000 BPS"));
        QSignalSpy spy(&demodulator, &MagicDemodulator::dataReady);
        const std::vector<std::uint8_t> frame = randomFrame(260, 3);
        const std::vector<std::complex<float>> samples = burst(5000, frame);
        const int half = static_cast<int>(samples.size()) / 2;
        demodulator.process(half, samples.data());
        demodulator.reset();
        // The sync word lies in the first half, so after the reset nothing in the second half can
        // start a frame.
        demodulator.process(static_cast<int>(samples.size()) - half, samples.data() + half);
        QVERIFY(spy.isEmpty());

        // The same demodulator receives the next burst in full.
        demodulator.process(static_cast<int>(samples.size()), samples.data());
        // Only one length is expected: after the 260 bytes come 16 idle bits, far short of the
        // next candidate, 333 bytes.
        QCOMPARE(frames(spy), QStringList{hex(frame, 260)});
    }

    // On noise a sync word is faked about once in 42,000 bits per phase, so
    // a frame of 650 bytes has a start faked somewhere in the time before it
    // about once in four, and now and then several: five starts still
    // running when the frame's sync word comes must not keep it from being
    // collected. Short bursts make the starts here.
    void frameAfterFakedStartsArrives() {
        MagicDemodulator demodulator(samplingRate, 5000, QStringLiteral("SDR 5000 BPS"));
        QSignalSpy spy(&demodulator, &MagicDemodulator::dataReady);
        std::vector<std::complex<float>> samples;
        for (std::uint32_t start = 0; start < 5; ++start) {
            // Each short burst has a sync word followed by only 4 frame bytes and 2 idle bytes, so
            // its start is still waiting for 260 bytes when the next burst comes.
            const std::vector<std::complex<float>> faked = burst(5000, randomFrame(4, 20 + start));
            samples.insert(samples.end(), faked.begin(), faked.end());
        }
        const std::vector<std::uint8_t> frame = randomFrame(650, 9);
        const std::vector<std::complex<float>> real = burst(5000, frame);
        samples.insert(samples.end(), real.begin(), real.end());
        demodulator.process(static_cast<int>(samples.size()), samples.data());
        for (int length : {260, 333, 514, 650}) {
            // Looks for the frames among the others instead of comparing lists, since the faked
            // starts may deliver frames of their own.
            QVERIFY2(frames(spy).contains(hex(frame, length)), qPrintable(QString::number(length)));
        }
    }

    void indivisibleRatePairIsReported() {
        // Set before the constructor, which logs the message: 50000 / 3000 leaves a remainder. Qt
        // Test fails the test if the message never comes, so no other check is needed.
        QTest::ignoreMessage(QtCriticalMsg, "Invalid sampling_rate and datarate pair: 50000 - 3000");
        MagicDemodulator demodulator(samplingRate, 3000, QStringLiteral("odd"));
    }
};

QTEST_GUILESS_MAIN(TestMagicDemodulator)
#include "tst_magicdemodulator.moc"
