/*
 * Writes small recordings into a temporary folder, opens them with AudioFileReader and checks what
 * comes out: unchanged samples from a 44100 Hz file, the same tone at the same level from other
 * rates, and an error text for files that are refused. The input comes from tone(), readAll()
 * drains a reader block by block, and amplitudeAt() measures one frequency in the result. The
 * tests share the folder and keep apart by file name.
 */
#include "frontends/audio/AudioFileReader.h"
#include "frontends/simulation/WavWriter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The amplitude must stay within 32767, the largest value a 16-bit sample holds. The length is
// rounded to whole samples: 1.3 s at 44100 Hz gives 57330.
std::vector<std::int16_t> tone(int sampleRateHz, double frequencyHz, double seconds, double amplitude) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(seconds * sampleRateHz)));
    for (std::size_t n = 0; n < samples.size(); ++n) {
        samples[n] = static_cast<std::int16_t>(
            std::lround(amplitude * std::cos(2.0 * kPi * frequencyHz * n / sampleRateHz)));
    }
    return samples;
}

// An empty block marks the end. A refused file also reads as empty, so error() has to be checked
// to tell it from a recording without samples.
AudioBlock readAll(AudioFileReader& reader) {
    AudioBlock all;
    for (AudioBlock block = reader.read(4800); !block.isEmpty(); block = reader.read(4800)) {
        all += block;
    }
    return all;
}

// Amplitude of the component at frequencyHz in a second of 44100 Hz audio
// taken from the middle of the samples, away from the filters' edges.
double amplitudeAt(const AudioBlock& samples, double frequencyHz) {
    // In 22050 samples, tones 300 Hz apart differ by 150 whole cycles, so a neighbour that far
    // away cancels out of the sums. The block must hold at least this many samples, or first
    // becomes negative; for 88200 samples it is 33075.
    const int count = 22050;
    const int first = (samples.size() - count) / 2;
    double re = 0.0;
    double im = 0.0;
    for (int n = 0; n < count; ++n) {
        const double phase = 2.0 * kPi * frequencyHz * n / 44100.0;
        re += samples.at(first + n) * std::cos(phase);
        im += samples.at(first + n) * std::sin(phase);
    }
    // A cosine of amplitude A multiplied by itself sums to A * count / 2, hence the factor.
    // Combining both sums makes the result independent of the phase, which a resampler's delay
    // shifts.
    return 2.0 * std::hypot(re, im) / count;
}

} // namespace

class TestAudioFileReader : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void aRecordingAt44100HzComesThroughSampleForSample() {
        std::vector<std::int16_t> written = tone(44100, 1234.0, 1.3, 20000.0);
        // Both ends of the 16-bit range and the smallest steps around zero show up rescaling: a
        // factor of 32767/32768 would already turn 32767 into 32766. At the very end they also
        // reveal a lost tail.
        written.insert(written.end(), {-32768, 32767, 0, 1, -1});
        const QString path = m_dir.filePath("exact.wav");
        QVERIFY(writeMonoWav(path.toStdString(), 44100, written));
        AudioFileReader reader(path.toStdString());
        QVERIFY(reader.error().empty());
        const AudioBlock read = readAll(reader);
        QCOMPARE(read, AudioBlock(written.begin(), written.end()));
    }

    // Two seconds of a tone come out as two seconds at 44100 Hz, the tone
    // at its frequency and level.
    void otherRatesAreResampled_data() {
        QTest::addColumn<int>("sampleRateHz");
        QTest::addColumn<double>("frequencyHz");
        QTest::newRow("48000 Hz") << 48000 << 1000.0;
        QTest::newRow("8000 Hz") << 8000 << 2125.0;
        QTest::newRow("22050 Hz") << 22050 << 875.0;
        QTest::newRow("96000 Hz") << 96000 << 1500.0;
    }

    void otherRatesAreResampled() {
        QFETCH(int, sampleRateHz);
        QFETCH(double, frequencyHz);
        const QString path = m_dir.filePath("tone.wav");
        QVERIFY(
            writeMonoWav(path.toStdString(), sampleRateHz, tone(sampleRateHz, frequencyHz, 2.0, 10000.0)));
        AudioFileReader reader(path.toStdString());
        QVERIFY(reader.error().empty());
        QCOMPARE(reader.fileRateHz(), sampleRateHz);
        const AudioBlock read = readAll(reader);
        // Two seconds are 88200 samples at 44100 Hz; 200 samples, about 4.5 ms, are allowed for
        // the filter's edges.
        QVERIFY2(std::abs(read.size() - 88200) < 200, qPrintable(QString::number(read.size())));
        QVERIFY(std::abs(amplitudeAt(read, frequencyHz) - 10000.0) < 1000.0);
        // 300 Hz beside the tone less than a hundredth of its level may remain, so a tone at a
        // shifted frequency fails here.
        QVERIFY(amplitudeAt(read, frequencyHz + 300.0) < 100.0);
    }

    // A 30 kHz tone in a 96 kHz recording lies above what 44100 Hz can
    // carry: it is filtered out instead of folding back to 14100 Hz.
    void nothingFoldsBackFromAboveTheNewNyquistFrequency() {
        const QString path = m_dir.filePath("ultrasonic.wav");
        QVERIFY(writeMonoWav(path.toStdString(), 96000, tone(96000, 30000.0, 2.0, 10000.0)));
        AudioFileReader reader(path.toStdString());
        const AudioBlock read = readAll(reader);
        // 44100 - 30000 = 14100 Hz is where the alias would appear; below 10 of 10000 means at
        // least 60 dB of suppression.
        QVERIFY(amplitudeAt(read, 14100.0) < 10.0);
    }

    void unreadableRecordingsAreRefused() {
        QVERIFY(!AudioFileReader(m_dir.filePath("missing.wav").toStdString()).error().empty());

        QFile text(m_dir.filePath("frames.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("2DD4\n") == 5);
        // Closing flushes the buffered text to disk, so the reader meets a file with content that
        // is no recording, not an empty one.
        text.close();
        QVERIFY(!AudioFileReader(text.fileName().toStdString()).error().empty());

        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        const QString stereo = m_dir.filePath("stereo.wav");
        SNDFILE* file = sf_open(stereo.toLocal8Bit().constData(), SFM_WRITE, &info);
        QVERIFY(file != nullptr);
        // Two frames of two interleaved channels; sf_writef_short counts frames, not single
        // values.
        const short frames[4] = {1, 2, 3, 4};
        QCOMPARE(sf_writef_short(file, frames, 2), sf_count_t(2));
        // Closing completes the file, header included, and so has to come before the reader opens
        // it.
        sf_close(file);
        AudioFileReader reader(stereo.toStdString());
        QCOMPARE(QString::fromStdString(reader.error()),
                 QStringLiteral("the recording has 2 channels, not one"));
        QVERIFY(reader.read(4800).isEmpty());
    }

    // A header naming a rate no sound card records at is refused: from 1
    // Hz the resampler would need a gigabyte per read, from 2 GHz its
    // flush length overflows.
    void recordingsAtRatesOfNoSoundCardAreRefused_data() {
        QTest::addColumn<int>("sampleRateHz");
        QTest::addColumn<bool>("readable");
        // The rows sit on both sides of each limit: 8000 and 192000 are still read, one sample per
        // second beyond either is not.
        QTest::newRow("1 Hz") << 1 << false;
        QTest::newRow("7999 Hz") << 7999 << false;
        QTest::newRow("8000 Hz") << 8000 << true;
        QTest::newRow("192000 Hz") << 192000 << true;
        QTest::newRow("192001 Hz") << 192001 << false;
        QTest::newRow("2 GHz") << 2000000000 << false;
    }

    void recordingsAtRatesOfNoSoundCardAreRefused() {
        QFETCH(int, sampleRateHz);
        QFETCH(bool, readable);
        const QString path = m_dir.filePath("rate.wav");
        // Parentheses make this 4410 samples of value 1000; braces would make two samples. Even at
        // 192000 Hz that leaves about 1000 samples after resampling, enough for a non-empty read.
        QVERIFY(writeMonoWav(path.toStdString(), sampleRateHz, std::vector<std::int16_t>(4410, 1000)));
        AudioFileReader reader(path.toStdString());
        if (readable) {
            QVERIFY(reader.error().empty());
            QVERIFY(!readAll(reader).isEmpty());
            return;
        }
        QCOMPARE(QString::fromStdString(reader.error()),
                 QStringLiteral("the recording has %1 samples/s; rates from 8000 to 192000 can be read")
                     .arg(sampleRateHz));
        QVERIFY(reader.read(4410).isEmpty());
    }

private:
    QTemporaryDir m_dir;
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAudioFileReader)
#include "tst_audiofilereader.moc"
