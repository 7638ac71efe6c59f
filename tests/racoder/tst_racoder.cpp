/*
 * Exercises the ra coder at two levels: whole byte frames through RaFrameEncoder and
 * RaFrameDecoder, and 16-bit words through ra_encoder and ra_decoder_gen, which are configured
 * with a data length before use. Slots ending in _data supply rows, and Qt Test runs the slot of
 * the matching name once for each row. Random input comes from a std::mt19937 with a fixed seed,
 * so a failure can be repeated. Lengths the frame classes cannot handle must give empty data, on
 * the decoding side together with the failed flag and a warning.
 */
#include "racoder/RaFrameDecoder.h"
#include "racoder/RaFrameEncoder.h"
#include "racoder/ra_decoder_gen.h"
#include "racoder/ra_encoder.h"

#include <QtTest>

#include <random>
#include <vector>

namespace {

// Takes the generator by reference, so successive calls in a test continue one sequence and each
// frame gets data of its own. The cast keeps the low 8 bits of each number.
std::vector<uint8_t> randomBytes(size_t count, std::mt19937& random) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(random());
    }
    return bytes;
}

// Text instead of a raw vector lets a failed QCOMPARE print both byte strings.
QByteArray hex(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())).toHex();
}

} // namespace

class TestRaCoder : public QObject {
    Q_OBJECT

private slots:
    void framesRoundTrip_data() {
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<int>("frameBytes");
        // A codeword has n data-length words plus three sections of n / 3 words, rounded up, at
        // two bytes a word. 128 bytes are 64 words, and 64 + 3 * 22 = 130 words make 260 bytes.
        QTest::newRow("RA128") << 128 << 260;
        QTest::newRow("RA256") << 256 << 514;
        QTest::newRow("RA512") << 512 << 1028;
        QTest::newRow("RA1024") << 1024 << 2050;
        QTest::newRow("RA2048") << 2048 << 4100;
    }
    // Random data, encoded, then decoded clean and with 1 % of the bits
    // inverted at random places.
    void framesRoundTrip() {
        QFETCH(int, dataBytes);
        QFETCH(int, frameBytes);
        std::mt19937 random(static_cast<unsigned>(dataBytes));
        // One encoder and one decoder serve all three frames, so state left behind by a noisy
        // frame would show up in the next clean one.
        RaFrameEncoder encoder;
        RaFrameDecoder decoder;
        for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
            const std::vector<uint8_t> data = randomBytes(dataBytes, random);
            std::vector<uint8_t> frame = encoder.encode(data.data(), data.size());
            QCOMPARE(int(frame.size()), frameBytes);

            RaFrameResult clean = decoder.decode(frame.data(), frame.size());
            QVERIFY(!clean.failed);
            QCOMPARE(hex(clean.data), hex(data));

            // For 260 bytes this makes 2080 / 100 = 20 inversions. A bit drawn twice is inverted
            // back, so 20 is the upper limit.
            for (int error = 0; error < frameBytes * 8 / 100; ++error) {
                frame[random() % frame.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
            }
            RaFrameResult noisy = decoder.decode(frame.data(), frame.size());
            QVERIFY(!noisy.failed);
            QCOMPARE(hex(noisy.data), hex(data));
        }
    }

    // Codewords worked out by hand from the code structure: part 0 holds
    // the running accumulator, parts 1 to 3 every third value of theirs plus,
    // for 7 words, the terminal value before the last rotation.
    void encoderFollowsTheCodeStructure_data() {
        QTest::addColumn<QVector<uint16_t>>("data");
        QTest::addColumn<QVector<uint16_t>>("codeword");
        // The codeword starts with data word 4, 0x4BF4. Rotated right by one bit that is 0x25FA,
        // and XOR with data word 3, 0xD057, gives the second word, 0xF5AD. The length is 6 + 3 * 2
        // = 12.
        QTest::newRow("6 words, a multiple of the period")
            << QVector<uint16_t>{0x1234, 0x3377, 0x72D8, 0xD057, 0x4BF4, 0xE5AF}
            << QVector<uint16_t>{0x4BF4, 0xF5AD, 0x880E, 0xA1A8, 0x63A3, 0xA3E5,
                                 0xF003, 0x9C98, 0xC9A1, 0xBDB6, 0x2068, 0xED16};
        // 7 is no multiple of 3, so each of the three shorter parts gets a third, terminal word: 7
        // + 3 * 3 = 16.
        QTest::newRow("7 words, with terminal words")
            << QVector<uint16_t>{0x1234, 0x3377, 0x72D8, 0xD057, 0x4BF4, 0xE5AF, 0x9D88}
            << QVector<uint16_t>{0xE5AF, 0xB923, 0xAE49, 0x4AAC, 0xF501, 0xC9F7, 0xF6CF, 0x8824,
                                 0xCBB0, 0x56AF, 0xC9A1, 0x96D2, 0x39B1, 0x2068, 0xA0C9, 0x0033};
    }
    void encoderFollowsTheCodeStructure() {
        QFETCH(QVector<uint16_t>, data);
        QFETCH(QVector<uint16_t>, codeword);
        ra_encoder encoder;
        encoder.configure(data.size());
        // Has to hold before encode() runs, because the output buffer takes its size from the
        // expected codeword. A failed QCOMPARE leaves the test here.
        QCOMPARE(encoder.config().ra_code_length, codeword.size());
        QVector<uint16_t> encoded(codeword.size());
        encoder.encode(data.constData(), encoded.data());
        QCOMPARE(encoded, codeword);
    }

    // A clean RA128 codeword and every one of its 2080 single-bit errors.
    void everySingleBitErrorIsCorrected() {
        std::mt19937 random(64);
        const std::vector<uint8_t> data = randomBytes(128, random);
        RaFrameEncoder encoder;
        RaFrameDecoder decoder;
        std::vector<uint8_t> frame = encoder.encode(data.data(), data.size());
        for (size_t bit = 0; bit < frame.size() * 8; ++bit) {
            frame[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
            const RaFrameResult result = decoder.decode(frame.data(), frame.size());
            // Inverting the same bit again restores the clean codeword, so each round carries
            // exactly one error.
            frame[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
            if (result.data != data) {
                QFAIL(qPrintable(QStringLiteral("bit %1 not corrected").arg(bit)));
            }
        }
    }

    // Soft input: values of zero confidence (erased bits) are filled in from
    // the rest of the codeword.
    void erasedSoftValuesAreRecovered_data() {
        QTest::addColumn<int>("dataLength");
        // Neither length is a power of two, so the test configures the word-level classes itself
        // instead of using frames. 100 leaves a remainder of 1 when divided by the period 3 and so
        // has terminal words; 99 leaves none.
        QTest::newRow("99 words") << 99;
        QTest::newRow("100 words") << 100;
    }
    void erasedSoftValuesAreRecovered() {
        QFETCH(int, dataLength);
        std::mt19937 random(7);
        ra_encoder encoder;
        encoder.configure(dataLength);
        const ra_config& config = encoder.config();
        std::vector<uint16_t> data(config.ra_data_length);
        for (uint16_t& word : data) {
            word = static_cast<uint16_t>(random());
        }
        std::vector<uint16_t> codeword(config.ra_code_length);
        encoder.encode(data.data(), codeword.data());

        std::vector<float> soft(codeword.size() * RA_BITCOUNT);
        for (size_t i = 0; i < soft.size(); ++i) {
            // A 0 bit becomes +1 and a 1 bit becomes -1, with the lowest bit of each word first.
            soft[i] = (codeword[i / RA_BITCOUNT] >> (i % RA_BITCOUNT)) & 1 ? -1.0f : 1.0f;
        }
        for (size_t i = 0; i < soft.size() / 20; ++i) {
            // Zero favours neither bit value. Places can repeat, so at most one value in twenty is
            // erased.
            soft[random() % soft.size()] = 0.0f;
        }
        ra_decoder_gen decoder;
        decoder.configure(config.ra_data_length);
        std::vector<uint16_t> decoded(config.ra_data_length);
        decoder.decode(soft.data(), decoded.data(), RaFrameDecoder::PASSES);
        QCOMPARE(decoded, data);
    }

    void otherFrameLengthsFailWithASizeWarning_data() {
        QTest::addColumn<int>("frameBytes");
        QTest::addColumn<int>("expectedBytes");
        // The expected size belongs to the code picked for the given length. 650 bytes are 325
        // words, for which the 128-word code with 257 words, or 514 bytes, is picked. Very short
        // input is measured against the 4-word code (10 words, 20 bytes), very long input against
        // the 2048-word code (4097 words, 8194 bytes).
        QTest::newRow("odd") << 515 << 514;
        QTest::newRow("one word short") << 258 << 260;
        QTest::newRow("AO-40 length") << 650 << 514;
        QTest::newRow("too short for any code") << 3 << 20;
        QTest::newRow("empty") << 0 << 20;
        QTest::newRow("beyond the longest code") << 20000 << 8194;
    }
    void otherFrameLengthsFailWithASizeWarning() {
        QFETCH(int, frameBytes);
        QFETCH(int, expectedBytes);
        const std::vector<uint8_t> frame(frameBytes, 0x5A);
        RaFrameDecoder decoder;
        // Has to be registered before decode() runs. Qt Test also fails the test if this exact
        // text never arrives, so the call checks the warning as well as hiding it.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("mismatching packet size for racoder: expected: %1 actual: %2")
                           .arg(expectedBytes)
                           .arg(frameBytes)));
        const RaFrameResult result = decoder.decode(frame.data(), frame.size());
        QVERIFY(result.failed);
        QVERIFY(result.data.empty());
    }

    void encoderRefusesDataItCannotCarry_data() {
        QTest::addColumn<int>("dataBytes");
        QTest::newRow("odd") << 129;
        // 6 bytes are 3 words, one below the minimum of 4, and 4098 bytes are 2049 words, one
        // above the maximum of 2048.
        QTest::newRow("three words") << 6;
        QTest::newRow("2049 words") << 4098;
        // The decoder takes n from the frame length as a power of two.
        QTest::newRow("5 words") << 10;
        QTest::newRow("100 words") << 200;
        QTest::newRow("2047 words") << 4094;
    }
    void encoderRefusesDataItCannotCarry() {
        QFETCH(int, dataBytes);
        const std::vector<uint8_t> data(dataBytes, 1);
        RaFrameEncoder encoder;
        QVERIFY(encoder.encode(data.data(), data.size()).empty());
    }
};

QTEST_GUILESS_MAIN(TestRaCoder)
#include "tst_racoder.moc"
