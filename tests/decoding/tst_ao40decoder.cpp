/*
 * Checks Ao40Decoder against frames built by Ao40Encoder, in both formats. Most tests encode
 * random data, damage or extend the frame or leave it alone, and compare the decoded data and
 * usually the corrections per codeword with what is expected. A slip shared by encoder and decoder
 * would cancel out in such a round trip, so the geometry test holds the bit layout to fixed
 * numbers. Each random test seeds its own generator with a constant, so a failure repeats from run
 * to run.
 */
#include "decoding/fec/Ao40Decoder.h"
#include "decoding/fec/Ao40Encoder.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

// Qt Test stores table values by metatype, so the pointer type has to be declared before it can be
// a column.
Q_DECLARE_METATYPE(const Ao40Format*)

namespace {

using Bytes = std::vector<uint8_t>;

// The generator comes by reference, so later calls go on in its sequence and each trial gets other
// data.
Bytes randomBytes(size_t count, std::mt19937& random) {
    Bytes bytes(count);
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(random());
    }
    return bytes;
}

// Bits count from the most significant one: position 10 is byte 1, mask 0x20. A second flip of the
// same position undoes the first.
void flipBit(Bytes& frame, size_t position) {
    frame[position / 8] ^= static_cast<uint8_t>(0x80 >> (position % 8));
}

// Frame bits that carry no encoded symbol: the sync vector and the unused bits.
std::vector<size_t> unreadBits(const Ao40Format& format) {
    // A set, so two symbols on the same bit count once and leave one more bit unread, which the
    // count in geometry then shows.
    std::set<size_t> read;
    for (size_t symbol = 0; symbol < format.encodedSymbols(); ++symbol) {
        read.insert(format.symbolPosition(symbol));
    }
    std::vector<size_t> unread;
    for (size_t position = 0; position < 8 * format.frameBytes; ++position) {
        if (read.count(position) == 0) {
            unread.push_back(position);
        }
    }
    return unread;
}

void addFormatColumn() {
    QTest::addColumn<const Ao40Format*>("format");
}

// For tests that vary only the format; Qt Test runs a test once per row of its _data function.
// Columns must all exist before the first row, so tests with more columns call addFormatColumn and
// add their own rows.
void addFormats() {
    addFormatColumn();
    QTest::newRow("AO40") << &Ao40Format::ao40;
    QTest::newRow("AO40Short") << &Ao40Format::ao40Short;
}

} // namespace

class TestAo40Decoder : public QObject {
    Q_OBJECT

private slots:
    void geometry_data() {
        addFormatColumn();
        QTest::addColumn<int>("symbols");
        QTest::addColumn<int>("unreadBitCount");
        QTest::addColumn<QVector<int>>("someUnreadBits");
        QTest::addColumn<int>("firstSymbolBit");
        // Symbols and unread bits together fill the frame: 5132 + 68 = 5200 bits or 650 bytes, and
        // 2572 + 92 = 2664 bits or 333 bytes for the short format. The listed positions are
        // samples, among them the last bit of each frame.
        QTest::newRow("AO40") << &Ao40Format::ao40 << 5132 << 65 + 3
                              << QVector<int>{0, 80, 2560, 5120, 5039, 5119, 5199} << 1;
        QTest::newRow("AO40Short") << &Ao40Format::ao40Short << 2572 << 80 + 12
                                   << QVector<int>{0, 51, 2601, 1, 1378, 2652, 2663} << 1429;
    }
    // Every symbol has its own frame bit, and only the sync vector and the
    // unused bits are left over.
    void geometry() {
        QFETCH(const Ao40Format*, format);
        QFETCH(int, unreadBitCount);
        QFETCH(QVector<int>, someUnreadBits);
        // QTEST compares with the column of that name and needs the same type, hence the casts to
        // int.
        QTEST(int(format->encodedSymbols()), "symbols");
        QTEST(int(format->symbolPosition(0)), "firstSymbolBit");
        const std::vector<size_t> unread = unreadBits(*format);
        QCOMPARE(int(unread.size()), unreadBitCount);
        for (int position : someUnreadBits) {
            QVERIFY2(std::count(unread.begin(), unread.end(), size_t(position)) == 1,
                     qPrintable(QString::number(position)));
        }
    }

    void cleanFramesRoundTrip_data() { addFormats(); }
    void cleanFramesRoundTrip() {
        QFETCH(const Ao40Format*, format);
        std::mt19937 random(11);
        // One encoder and one decoder serve all trials, so state left over from an earlier frame
        // would show.
        Ao40Encoder encoder(*format);
        Ao40Decoder decoder(*format);
        for (int trial = 0; trial < 4; ++trial) {
            const Bytes data = randomBytes(format->dataBytes, random);
            const Bytes frame = encoder.encode(data.data(), data.size());
            QCOMPARE(frame.size(), format->frameBytes);
            const Ao40Result result = decoder.decode(frame.data(), frame.size());
            QVERIFY(!result.failed);
            QCOMPARE(result.data, data);
            // The data alone would also come out right after a few repairs; the zeros prove that
            // none were needed.
            QCOMPARE(result.correctedSymbols, std::vector<int>(format->codewordCount, 0));
        }
    }

    void unreadBitsChangeNothing_data() { addFormats(); }
    void unreadBitsChangeNothing() {
        QFETCH(const Ao40Format*, format);
        std::mt19937 random(12);
        const Bytes data = randomBytes(format->dataBytes, random);
        Ao40Encoder encoder(*format);
        Ao40Decoder decoder(*format);
        Bytes frame = encoder.encode(data.data(), data.size());
        for (size_t position : unreadBits(*format)) {
            // The flips add up, so in the last pass all unread bits are inverted at once.
            flipBit(frame, position);
            const Ao40Result result = decoder.decode(frame.data(), frame.size());
            QCOMPARE(result.data, data);
            QCOMPARE(result.correctedSymbols, std::vector<int>(format->codewordCount, 0));
        }
    }

    // Random channel errors, each frame bit inverted with the given probability.
    void channelErrorsAreCorrected_data() {
        addFormatColumn();
        QTest::addColumn<double>("bitErrorRate");
        QTest::newRow("AO40 0.5 %") << &Ao40Format::ao40 << 0.005;
        QTest::newRow("AO40 1 %") << &Ao40Format::ao40 << 0.01;
        QTest::newRow("AO40Short 0.5 %") << &Ao40Format::ao40Short << 0.005;
        QTest::newRow("AO40Short 1 %") << &Ao40Format::ao40Short << 0.01;
    }
    void channelErrorsAreCorrected() {
        QFETCH(const Ao40Format*, format);
        QFETCH(double, bitErrorRate);
        std::mt19937 random(13);
        // At 1 % about 52 of the 5200 bits are inverted, or 27 of 2664. Data and errors draw from
        // the same generator, so another seed or order of draws gives other noise, and success is
        // only tried for this one. The correction counts depend on the noise and are not compared.
        std::bernoulli_distribution error(bitErrorRate);
        Ao40Encoder encoder(*format);
        Ao40Decoder decoder(*format);
        for (int trial = 0; trial < 5; ++trial) {
            const Bytes data = randomBytes(format->dataBytes, random);
            Bytes frame = encoder.encode(data.data(), data.size());
            for (size_t position = 0; position < 8 * frame.size(); ++position) {
                if (error(random)) {
                    flipBit(frame, position);
                }
            }
            const Ao40Result result = decoder.decode(frame.data(), frame.size());
            QVERIFY(!result.failed);
            QCOMPARE(result.data, data);
        }
    }

    // Byte errors after the convolutional stage: up to 16 per codeword are
    // corrected, 17 in any codeword fail the frame.
    void reedSolomonReach_data() {
        addFormatColumn();
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("failed");
        QTest::newRow("AO40 16") << &Ao40Format::ao40 << 16 << false;
        QTest::newRow("AO40 17") << &Ao40Format::ao40 << 17 << true;
        QTest::newRow("AO40Short 16") << &Ao40Format::ao40Short << 16 << false;
        QTest::newRow("AO40Short 17") << &Ao40Format::ao40Short << 17 << true;
    }
    void reedSolomonReach() {
        QFETCH(const Ao40Format*, format);
        QFETCH(int, errors);
        QFETCH(bool, failed);
        std::mt19937 random(14);
        const Bytes data = randomBytes(format->dataBytes, random);
        Ao40Encoder encoder(*format);
        Bytes payload(format->payloadBytes());
        // The damage goes in between buildPayload and buildFrame. The frame is then a faultless
        // convolutional encoding of a damaged payload, so the first decoding stage cannot repair
        // it and the exact number of byte errors reaches the Reed-Solomon stage.
        encoder.buildPayload(data.data(), payload.data());
        const size_t count = static_cast<size_t>(format->codewordCount);
        // The last codeword gets the given number of errors, the others 16.
        for (size_t codeword = 0; codeword < count; ++codeword) {
            const int codewordErrors = codeword + 1 == count ? errors : 16;
            for (int i = 0; i < codewordErrors; ++i) {
                // Codewords are interleaved byte by byte, and m counts within one codeword. With
                // two codewords, error 16 of codeword 1 has m = 145 and lands on payload byte 291.
                // Steps of nine keep the errors on different bytes.
                const size_t m = static_cast<size_t>(i) * 9 + codeword;
                // The mask is 1 to 255, never 0, so the byte really changes.
                payload[count * m + codeword] ^= static_cast<uint8_t>(1 + random() % 255);
            }
        }
        Bytes frame(format->frameBytes);
        encoder.buildFrame(payload.data(), frame.data());

        Ao40Decoder decoder(*format);
        const Ao40Result result = decoder.decode(frame.data(), frame.size());
        QCOMPARE(result.failed, failed);
        std::vector<int> corrected(count, 16);
        // A codeword beyond repair is reported as -1 while the others keep their counts, yet the
        // frame yields no data at all.
        corrected.back() = failed ? -1 : errors;
        QCOMPARE(result.correctedSymbols, corrected);
        QCOMPARE(result.data, failed ? Bytes() : data);
    }

    void shortFramesFailAtOnce_data() {
        addFormatColumn();
        QTest::addColumn<int>("frameBytes");
        QTest::newRow("AO40 649") << &Ao40Format::ao40 << 649;
        QTest::newRow("AO40Short 332") << &Ao40Format::ao40Short << 332;
        QTest::newRow("AO40Short empty") << &Ao40Format::ao40Short << 0;
    }
    void shortFramesFailAtOnce() {
        QFETCH(const Ao40Format*, format);
        QFETCH(int, frameBytes);
        // A frame one byte short is refused before any codeword is tried, so the counts are empty
        // rather than -1. In the empty row data() may be a null pointer.
        const Bytes frame(frameBytes, 0);
        Ao40Decoder decoder(*format);
        const Ao40Result result = decoder.decode(frame.data(), frame.size());
        QVERIFY(result.failed);
        QVERIFY(result.data.empty());
        QVERIFY(result.correctedSymbols.empty());
    }

    void longerFramesAreReadUpToTheirLength_data() { addFormats(); }
    void longerFramesAreReadUpToTheirLength() {
        QFETCH(const Ao40Format*, format);
        std::mt19937 random(15);
        const Bytes data = randomBytes(format->dataBytes, random);
        Bytes frame = Ao40Encoder(*format).encode(data.data(), data.size());
        // The decoder is told the full, longer size and has to ignore the 40 bytes after the
        // frame.
        frame.insert(frame.end(), 40, 0xA5);
        const Ao40Result result = Ao40Decoder(*format).decode(frame.data(), frame.size());
        QVERIFY(!result.failed);
        QCOMPARE(result.data, data);
    }

    void encoderRefusesOtherDataLengths() {
        // 255 bytes suit neither format, and encode answers with an empty frame, which is the
        // caller's only sign of the refusal.
        const Bytes data(255, 0);
        QVERIFY(Ao40Encoder(Ao40Format::ao40).encode(data.data(), data.size()).empty());
        QVERIFY(Ao40Encoder(Ao40Format::ao40Short).encode(data.data(), data.size()).empty());
    }
};

// Uses a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestAo40Decoder)
#include "tst_ao40decoder.moc"
