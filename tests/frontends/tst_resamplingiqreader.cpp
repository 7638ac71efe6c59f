#include "frontends/sources/DownlinkOffsetFinder.h"
#include "frontends/sources/ResamplingIqReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <complex>
#include <vector>

namespace {

constexpr double kOutputRateHz = 250000.0;

// Power of the 8-bit samples at one frequency, per sample, (byte - 127.5) units.
double powerAt(const std::vector<std::uint8_t>& iq, double frequencyHz) {
    std::complex<double> sum;
    const std::size_t count = iq.size() / 2;
    for (std::size_t n = 0; n < count; ++n) {
        const std::complex<double> sample(iq[2 * n] - 127.5, iq[2 * n + 1] - 127.5);
        sum += sample * std::polar(1.0, -2.0 * M_PI * frequencyHz * double(n) / kOutputRateHz);
    }
    return std::norm(sum / double(count));
}

std::vector<std::uint8_t> readAll(ResamplingIqReader& reader) {
    std::vector<std::uint8_t> iq;
    std::vector<std::uint8_t> piece(2 * 5000);
    for (long count; (count = reader.read(5000, piece.data())) > 0;)
        iq.insert(iq.end(), piece.begin(), piece.begin() + 2 * count);
    return iq;
}

} // namespace

// Recordings in any storage format and at a dongle's rate, as the SDR chain takes them.
class TestResamplingIqReader : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    // A tone inside the chain's band keeps its frequency and level; one
    // outside it, which plain decimation would fold onto 50 kHz, is gone.
    void resamplesWithoutAliasing_data() {
        QTest::addColumn<double>("inputRateHz");
        QTest::newRow("2.048 MS/s") << 2048000.0;
        QTest::newRow("1.024 MS/s") << 1024000.0;
        QTest::newRow("2.4 MS/s") << 2400000.0;
    }

    void resamplesWithoutAliasing() {
        QFETCH(double, inputRateHz);
        // Half a second of cf32: 0.5 at +40 kHz, 0.3 at +300 kHz (folds to +50 kHz at 250 kS/s).
        const long count = long(inputRateHz / 2);
        std::vector<std::complex<float>> samples(count);
        for (long n = 0; n < count; ++n) {
            const double t = n / inputRateHz;
            samples[n] = std::complex<float>(0.5 * std::polar(1.0, 2 * M_PI * 40000 * t) +
                                             0.3 * std::polar(1.0, 2 * M_PI * 300000 * t));
        }
        const QString path = m_dir.filePath("tones.cf32");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof samples[0]));
        file.close();

        ResamplingIqReaderSettings settings;
        settings.recording = {QFile::encodeName(path).toStdString(), IqSampleFormat::Cf32};
        settings.inputRateHz = inputRateHz;
        ResamplingIqReader reader(settings);
        QVERIFY2(reader.open(), reader.error().c_str());
        const std::vector<std::uint8_t> iq = readAll(reader);
        QVERIFY(std::abs(long(iq.size() / 2) - long(kOutputRateHz / 2)) < 100);
        QCOMPARE(reader.secondsRead(), 0.5);
        // 0.5 of full scale is 63.75 in byte units: power 4064.
        const double wanted = powerAt(iq, 40000.0);
        QVERIFY2(std::fabs(10 * std::log10(wanted / 4064.0)) < 0.5, qPrintable(QString::number(wanted)));
        QVERIFY2(10 * std::log10(wanted / powerAt(iq, 50000.0)) > 50.0,
                 qPrintable(QString::number(powerAt(iq, 50000.0))));
    }

    // Each raw format's full scale maps to the bytes' full scale.
    void readsEveryRawFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        // Full scale positive I, negative Q, then zero.
        QTest::newRow("cu8") << int(IqSampleFormat::Cu8) << QByteArray::fromHex("ff008080")
                             << QByteArray::fromHex("ff008080");
        // cs8 reaches 127/128 of full scale: 254.
        QTest::newRow("cs8") << int(IqSampleFormat::Cs8) << QByteArray::fromHex("7f800000")
                             << QByteArray::fromHex("fe008080");
        QTest::newRow("cs16") << int(IqSampleFormat::Cs16) << QByteArray::fromHex("ff7f008000000000")
                              << QByteArray::fromHex("ff008080");
        QTest::newRow("cf32") << int(IqSampleFormat::Cf32)
                              << QByteArray::fromHex("0000803f000080bf0000000000000000")
                              << QByteArray::fromHex("ff008080");
    }

    void readsEveryRawFormat() {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        const QString path = m_dir.filePath("samples");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes + bytes.left(1)) == bytes.size() + 1);
        file.close();
        ResamplingIqReaderSettings settings;
        settings.recording = {QFile::encodeName(path).toStdString(), IqSampleFormat(format)};
        ResamplingIqReader reader(settings);
        QVERIFY(reader.open());
        // The partial sample at the end is dropped.
        const std::vector<std::uint8_t> iq = readAll(reader);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(iq.data()), int(iq.size())), expected);
    }

    void refusesRatesOutsideADonglesRange() {
        const QString path = m_dir.filePath("empty.cu8");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        for (const double rateHz : {200000.0, 3300000.0}) {
            ResamplingIqReaderSettings settings;
            settings.recording.path = QFile::encodeName(path).toStdString();
            settings.inputRateHz = rateHz;
            ResamplingIqReader reader(settings);
            QVERIFY(!reader.open());
            QVERIFY(reader.error().find("rates from 250000 to 3200000") != std::string::npos);
        }
    }

    // Noise alone has no tone pair to find, and a lone carrier (a dongle's
    // DC spike, an interferer) is not taken for the downlink.
    void findsNoDownlinkInNoiseOrALoneCarrier() {
        std::vector<std::uint8_t> iq(2 * 250000);
        std::srand(3);
        for (long n = 0; n < 250000; ++n) {
            const std::complex<double> carrier =
                40.0 * std::polar(1.0, 2 * M_PI * 30000.0 * n / kOutputRateHz);
            iq[2 * n] = std::uint8_t(std::lround(127.5 + carrier.real() + std::rand() % 21 - 10));
            iq[2 * n + 1] = std::uint8_t(std::lround(127.5 + carrier.imag() + std::rand() % 21 - 10));
        }
        DownlinkOffsetFinder finder;
        finder.process(250000, iq.data());
        QVERIFY(!finder.offsetHz());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestResamplingIqReader)
#include "tst_resamplingiqreader.moc"
