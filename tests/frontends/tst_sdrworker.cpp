/*
 * Runs SDRWorker in the test's own thread, without SDRThread. start() returns only when the source
 * has ended, so results can be checked on the next line without an event loop. Input comes from a
 * recording on disk or from a ScriptedSource, which hands over prepared buffers and calls back
 * before each, so that a test can change something at an exact point in the stream. Both sides
 * share an SdrSharedState: its allowedToRun flag must be set before each start, its mutex guards
 * changes made during streaming, and it is declared before the worker that points to it.
 */
#include "frontends/SDRWorker.h"
#include "frontends/SdrSharedState.h"
#include "frontends/simulation/SignalGenerator.h"
#include "frontends/sources/IqFileSource.h"
#include "tst_sdrworker/ScriptedSource.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <random>

namespace {

// Together these give the transmit frequency: 437332500 + 12500 = 437345000 Hz.
constexpr unsigned long kelp1BaseHz = 437332500;
constexpr long kelp1OffsetHz = 12500;

// The same seed gives the same bytes on each run and platform, so a failure can be repeated.
std::vector<std::uint8_t> randomFrame(int length, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(length));
    for (auto& byte : frame) {
        byte = static_cast<std::uint8_t>(generator());
    }
    return frame;
}

QString hex(const std::vector<std::uint8_t>& bytes) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()))
            .toHex()
            .toUpper());
}

// A noisy 5000 bit/s burst at the given offset from the tuned frequency,
// with a short silence before and after it.
std::vector<std::uint8_t> recording(const std::vector<std::uint8_t>& frame, double offsetHz) {
    SignalGeneratorSettings settings;
    settings.carrier.offsetHz = offsetHz;
    settings.ebN0Db = 20.0;
    SignalGenerator generator(settings);
    // At 250000 samples per second each gap is 12500 I/Q pairs; tests that cut the recording rely
    // on it.
    generator.addGap(0.05);
    generator.addBurst(5000.0, frame);
    generator.addGap(0.05);
    return generator.toIq();
}

// Splits a recording into two buffers at the given share of its length.
std::vector<std::vector<std::uint8_t>> split(const std::vector<std::uint8_t>& iq, double share) {
    const auto cut = static_cast<std::ptrdiff_t>(iq.size() * share) & ~std::ptrdiff_t{1};
    return {{iq.begin(), iq.begin() + cut}, {iq.begin() + cut, iq.end()}};
}

QStringList framesFrom(const QSignalSpy& spy, const QString& source) {
    QStringList frames;
    for (const auto& arguments : spy) {
        // Receivers for several rates listen to the same samples, so only frames from the named
        // one are kept.
        if (arguments.at(1).toString() == source) {
            frames << arguments.at(2).toString();
        }
    }
    return frames;
}

} // namespace

class TestSDRWorker : public QObject {
    Q_OBJECT

private slots:
    // The signal spy can store the spectrogram samples only if their type is registered.
    void initTestCase() { qRegisterMetaType<std::complex<float>>(); }

    void recordingRunsThroughTheChain_data() {
        QTest::addColumn<int>("correctionHz");
        QTest::addColumn<double>("signalOffsetHz");
        QTest::addColumn<bool>("paced");
        QTest::newRow("on the satellite's offset") << 0 << double(kelp1OffsetHz) << false;
        // The signal lies at 12500 - 4373 = 8127 Hz, and the correction of -4373 Hz moves the
        // receiver to the same place.
        QTest::newRow("Doppler shifted and corrected") << -4373 << double(kelp1OffsetHz - 4373) << false;
        QTest::newRow("played in real time") << 0 << double(kelp1OffsetHz) << true;
    }
    void recordingRunsThroughTheChain() {
        QFETCH(int, correctionHz);
        QFETCH(double, signalOffsetHz);
        QFETCH(bool, paced);
        const std::vector<std::uint8_t> frame = randomFrame(260, 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pass.iq"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::vector<std::uint8_t> iq = recording(frame, signalOffsetHz);
        file.write(reinterpret_cast<const char*>(iq.data()), static_cast<qint64>(iq.size()));
        file.close();

        SdrSharedState shared;
        // Without this flag the worker would take the start as already stopped.
        shared.allowedToRun = true;
        shared.frequencyCorrection = correctionHz;
        SDRWorker worker(&shared,
                         std::make_unique<IqFileSource>(IqFileSourceSettings{path.toStdString(), paced}));
        worker.newBaseFrequencies(kelp1BaseHz, kelp1OffsetHz);
        QSignalSpy frames(&worker, &SDRWorker::dataReady);
        QSignalSpy spectrogram(&worker, &SDRWorker::complexSampleReady);
        worker.start(-1, 250000, 0.0, 0);

        // Exactly one frame is expected at this rate, so a duplicate fails the test as well as a
        // missing one.
        QCOMPARE(framesFrom(frames, QStringLiteral("SDR 5000 BPS")), QStringList{hex(frame)});
        // 2500 spectrogram samples per second of recording.
        QVERIFY(std::abs(spectrogram.count() - static_cast<int>(iq.size() / 2 / 100)) <= 1);
    }

    void programsSourceForTheBaseFrequency() {
        SdrSharedState shared;
        shared.allowedToRun = true;
        auto source = std::make_unique<ScriptedSource>();
        // The worker takes ownership below, so this plain pointer is the way to inspect the
        // source; it is valid only as long as the worker lives.
        ScriptedSource* scripted = source.get();
        SDRWorker worker(&shared, std::move(source));
        worker.newBaseFrequencies(kelp1BaseHz, kelp1OffsetHz);
        worker.start(0, 250000, -3.0, 40);
        QCOMPARE(scripted->centerFrequencyHz, std::uint32_t(kelp1BaseHz));
        QCOMPARE(scripted->sampleRate, 250000u);
        QVERIFY(scripted->manualGain);
        // The gain is given in whole dB and reaches the source in tenths: 40 becomes 400.
        QCOMPARE(scripted->gainTenthsDb, 400);
        QCOMPARE(scripted->ppm, -3);
        // The script holds no buffers, so reading ends at once and the worker has closed the
        // source before start() returns.
        QVERIFY(!scripted->isOpened);
    }

    void latchedRequestsActWhileStreaming_data() {
        QTest::addColumn<bool>("resetMidFrame");
        QTest::addColumn<bool>("kelp1");
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<int>("expectedFrames");
        QTest::newRow("reset discards the frame") << true << false << 260 << 0;
        QTest::newRow("KELP-1 lengths") << false << true << 268 << 1;
        QTest::newRow("bare lengths") << false << false << 260 << 1;
    }
    // A satellite requested before the start and a reset requested between two buffers both have
    // to take effect while streaming, without a restart.
    void latchedRequestsActWhileStreaming() {
        QFETCH(bool, resetMidFrame);
        QFETCH(bool, kelp1);
        QFETCH(int, frameLength);
        QFETCH(int, expectedFrames);
        const std::vector<std::uint8_t> frame = randomFrame(frameLength, 2);
        SdrSharedState shared;
        shared.allowedToRun = true;
        auto source = std::make_unique<ScriptedSource>();
        ScriptedSource* scripted = source.get();
        // The gaps on both sides are equally long, so half the length falls inside the burst and
        // each buffer holds part of the frame.
        scripted->buffers = split(recording(frame, 0.0), 0.5);
        SDRWorker worker(&shared, std::move(source));
        // The recording is made at offset 0, so the worker must not look for it 12500 Hz higher.
        worker.newBaseFrequencies(kelp1BaseHz, 0);
        if (kelp1) {
            worker.requestSatellite(SatelliteChanger::Satellites::KELP1);
        }
        scripted->beforeBuffer = [&](std::size_t i) {
            // Index 1 is the second buffer: the first half of the frame has been processed by
            // then, and the reset must throw it away.
            if (i == 1 && resetMidFrame) {
                worker.requestReset();
            }
        };
        QSignalSpy frames(&worker, &SDRWorker::dataReady);
        worker.start(0, 250000, 0.0, 0);
        const QStringList received = framesFrom(frames, QStringLiteral("SDR 5000 BPS"));
        QCOMPARE(received.size(), expectedFrames);
        // first() must not be called on an empty list, which is the expected result of the reset
        // case.
        if (expectedFrames > 0) {
            QCOMPARE(received.first(), hex(frame));
        }
    }

    // The worker starts without a correction and must pick up the new one from the shared state
    // before it processes the second buffer.
    void correctionChangeRetunesAtNextBuffer() {
        const std::vector<std::uint8_t> frame = randomFrame(260, 3);
        SdrSharedState shared;
        shared.allowedToRun = true;
        auto source = std::make_unique<ScriptedSource>();
        ScriptedSource* scripted = source.get();
        // The first buffer holds only silence; the burst is 3000 Hz up.
        scripted->buffers = split(recording(frame, 3000.0), 0.01);
        scripted->beforeBuffer = [&](std::size_t i) {
            if (i == 1) {
                // The lock lasts only until the callback returns, so the worker can take the mutex
                // afterwards.
                QMutexLocker locker(&shared.mutex);
                shared.frequencyCorrection = 3000;
            }
        };
        SDRWorker worker(&shared, std::move(source));
        QSignalSpy frames(&worker, &SDRWorker::dataReady);
        worker.start(0, 250000, 0.0, 0);
        QCOMPARE(framesFrom(frames, QStringLiteral("SDR 5000 BPS")), QStringList{hex(frame)});
        // The new frequency applies to the running stream; the source is not opened a second time.
        QCOMPARE(scripted->opens, 1);
    }

    void fractionalPpmRemainderGoesToTheMixer() {
        // Tuner corrected by 3 ppm for a crystal 2.5 ppm fast: the local
        // oscillator sits 0.5 ppm low and the signal 218.67 Hz high.
        const double shiftHz = 0.5e-6 * kelp1BaseHz;
        // One second of signal, two bytes per sample.
        std::vector<std::uint8_t> iq(2 * 250000);
        for (std::size_t n = 0; n < iq.size() / 2; ++n) {
            const double phase = 2.0 * M_PI * shiftHz * static_cast<double>(n) / 250000.0;
            // 127.5 is the middle of the byte range; an amplitude of 100 keeps the values between
            // 28 and 228, so nothing is clipped.
            iq[2 * n] = static_cast<std::uint8_t>(std::lround(127.5 + 100.0 * std::cos(phase)));
            iq[2 * n + 1] = static_cast<std::uint8_t>(std::lround(127.5 + 100.0 * std::sin(phase)));
        }
        SdrSharedState shared;
        shared.allowedToRun = true;
        auto source = std::make_unique<ScriptedSource>();
        ScriptedSource* scripted = source.get();
        scripted->buffers = {iq};
        SDRWorker worker(&shared, std::move(source));
        worker.newBaseFrequencies(kelp1BaseHz, 0);
        QSignalSpy spectrogram(&worker, &SDRWorker::complexSampleReady);
        worker.start(0, 250000, 2.5, 0);
        // The tuner takes whole ppm only, so 2.5 is rounded to 3 and the mixer has to make up for
        // the difference.
        QCOMPARE(scripted->ppm, 3);
        // Left over after the mixer: a few tenths of a Hz, measured from the
        // mean phase step between spectrogram samples (2500 per second).
        std::complex<double> turn;
        // Skips the first 100 values, or 40 ms, in which the filters settle.
        for (int i = 100; i < spectrogram.count(); ++i) {
            const auto previous = spectrogram.at(i - 1).at(0).value<std::complex<float>>();
            const auto current = spectrogram.at(i).at(0).value<std::complex<float>>();
            // Each product has the phase step between two neighbours as its angle. Adding the
            // products and taking one angle at the end averages the steps without trouble from
            // wrapping.
            turn += std::complex<double>(current * std::conj(previous));
        }
        // A full turn per value would be 2500 Hz. Without the mixer's share the step would be
        // about 0.55 rad, or 218.67 Hz, far beyond the limit of 1 Hz.
        const double residualHz = std::arg(turn) * 2500.0 / (2.0 * M_PI);
        QVERIFY2(std::abs(residualHz) < 1.0, qPrintable(QString::number(residualHz)));
    }

    void readFailureReportsDisconnection() {
        SdrSharedState shared;
        shared.allowedToRun = true;
        auto source = std::make_unique<ScriptedSource>();
        ScriptedSource* scripted = source.get();
        // Bytes of 128 are silence, so this buffer brings no frame before the read fails.
        scripted->buffers = {std::vector<std::uint8_t>(1000, 128)};
        scripted->readResult = -1;
        SDRWorker worker(&shared, std::move(source));
        QSignalSpy disconnected(&worker, &SDRWorker::SDRHasBeenDisconnected);
        QTest::ignoreMessage(QtWarningMsg, "Error during SDR reading!");
        worker.start(0, 250000, 0.0, 0);
        QCOMPARE(disconnected.count(), 1);
        // The worker clears the flag itself after a failure, which is why it has to be set again
        // for the next start.
        QVERIFY(!shared.allowedToRun);
        QVERIFY(!scripted->isOpened);

        // A later start opens the device afresh; a stop flag ends its read.
        shared.allowedToRun = true;
        scripted->readResult = 0;
        // Three buffers leave something to read after the stop, so the worker has to cancel the
        // source and cannot just reach its end.
        scripted->buffers.assign(3, std::vector<std::uint8_t>(1000, 128));
        scripted->beforeBuffer = [&](std::size_t i) {
            if (i == 1) {
                QMutexLocker locker(&shared.mutex);
                shared.allowedToRun = false;
            }
        };
        worker.start(0, 250000, 0.0, 0);
        // One open for the failed run and one for this run, on the same source object.
        QCOMPARE(scripted->opens, 2);
        QVERIFY(scripted->cancelled);
        // Still the one report from the failed read: a stop that was asked for is not a
        // disconnection.
        QCOMPARE(disconnected.count(), 1);
    }

    // A source that cannot be opened is reported once, and the flag is cleared as after a failed
    // read.
    void missingRecordingCannotConnect() {
        SdrSharedState shared;
        shared.allowedToRun = true;
        SDRWorker worker(&shared,
                         std::make_unique<IqFileSource>(IqFileSourceSettings{"/nonexistent/pass.iq", false}));
        QSignalSpy cannotConnect(&worker, &SDRWorker::cannotConnectToSDR);
        worker.start(0, 250000, 0.0, 0);
        QCOMPARE(cannotConnect.count(), 1);
        QVERIFY(!shared.allowedToRun);
    }
};

// Needs no display: the tests run with a core application only.
QTEST_GUILESS_MAIN(TestSDRWorker)
#include "tst_sdrworker.moc"
