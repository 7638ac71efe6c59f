/*
 * Compares ra_decoder_gen with the slow PlainRaDecoder on the same noisy soft values. The result
 * is held against the plain decoder and not against the data sent, so rows where the noise defeats
 * both decoders still count.
 */
#include "tst_radecoder/PlainRaDecoder.h"

#include "racoder/ra_decoder_gen.h"
#include "racoder/ra_encoder.h"

#include <QtTest>

#include <random>
#include <vector>

class TestRaDecoder : public QObject {
    Q_OBJECT

private slots:
    void agreesWithThePlainProcedure_data() {
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<int>("passes");
        QTest::addColumn<double>("noise");
        // The plain procedure halves old values from the second pass on, so one pass tests the
        // sweep without halving and two passes bring it in.
        QTest::newRow("RA128, one pass") << 64 << 1 << 0.9;
        QTest::newRow("RA128, two passes") << 64 << 2 << 0.9;
        QTest::newRow("RA256, weak signal") << 128 << 20 << 0.9;
        QTest::newRow("RA256, hopeless signal") << 128 << 20 << 1.5;
        QTest::newRow("100 words, terminal words") << 100 << 20 << 0.9;
        QTest::newRow("99 words, no terminal words") << 99 << 20 << 0.9;
        QTest::newRow("shortest") << 4 << 20 << 0.9;
        QTest::newRow("RA2048") << 1024 << 3 << 0.9;
    }
    // Soft values of a random codeword with Gaussian noise: where the
    // decoder is unsure, any deviation in its arithmetic flips bits.
    void agreesWithThePlainProcedure() {
        QFETCH(int, dataLength);
        QFETCH(int, passes);
        QFETCH(double, noise);
        // Each row gets its own repeatable seed, for example 64 * 31 + 1 = 1985 for the first.
        std::mt19937 random(static_cast<unsigned>(dataLength * 31 + passes));
        std::normal_distribution<float> gaussian(0.0f, static_cast<float>(noise));
        ra_encoder encoder;
        encoder.configure(dataLength);
        // Both decoders are kept for all four trials, so values left over from one codeword would
        // disturb the next.
        ra_decoder_gen decoder;
        decoder.configure(dataLength);
        PlainRaDecoder plain(dataLength);
        const int codeLength = encoder.config().ra_code_length;
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<uint16_t> data(dataLength);
            for (uint16_t& word : data) {
                word = static_cast<uint16_t>(random());
            }
            std::vector<uint16_t> codeword(codeLength);
            encoder.encode(data.data(), codeword.data());
            std::vector<float> soft(codeLength * RA_BITCOUNT);
            for (size_t i = 0; i < soft.size(); ++i) {
                const bool one = (codeword[i / RA_BITCOUNT] >> (i % RA_BITCOUNT)) & 1;
                // The sign carries the bit, negative for 1. Noise beyond 1 in the opposite
                // direction turns the sign over.
                soft[i] = (one ? -1.0f : 1.0f) + gaussian(random);
            }
            std::vector<uint16_t> fast(dataLength);
            decoder.decode(soft.data(), fast.data(), passes);
            QCOMPARE(fast, plain.decode(soft, passes));
        }
    }
};

QTEST_GUILESS_MAIN(TestRaDecoder)
#include "tst_radecoder.moc"
