/*
 * Checks CcsdsReedSolomon against field arithmetic of its own. Random codewords are encoded,
 * damaged at a known number of bytes and decoded again; the decoder must report that number and
 * restore the word, or return -1 and leave the word as it came. Each test seeds its own generator
 * with a fixed number, so a failing case comes back on the next run.
 */
#include "decoding/fec/CcsdsReedSolomon.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using Codeword = std::vector<uint8_t>;

// Multiplication in GF(256) by shift and add, independent of the log tables.
uint8_t slowMultiply(uint8_t a, uint8_t b) {
    unsigned product = 0;
    unsigned shifted = a;
    for (int bit = 0; bit < 8; ++bit) {
        if (b & (1u << bit)) {
            product ^= shifted;
        }
        // Doubling can carry into bit 8. 0x187 has that bit set, so the XOR clears it and leaves a
        // byte: 0x80 doubled is 0x100, which becomes 0x87.
        shifted <<= 1;
        if (shifted & 0x100) {
            shifted ^= 0x187;
        }
    }
    return static_cast<uint8_t>(product);
}

uint8_t slowPower(uint8_t base, int exponent) {
    uint8_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value = slowMultiply(value, base);
    }
    return value;
}

Codeword randomCodeword(std::mt19937& random) {
    Codeword codeword(CcsdsReedSolomon::CODEWORD_BYTES);
    for (size_t i = 0; i < CcsdsReedSolomon::DATA_BYTES; ++i) {
        codeword[i] = static_cast<uint8_t>(random());
    }
    // Works in place: the bytes after DATA_BYTES are still zero here and receive the check bytes.
    CcsdsReedSolomon::encode(codeword.data());
    return codeword;
}

// Adds a non-zero error to count distinct random bytes.
void corrupt(Codeword& codeword, int count, std::mt19937& random) {
    std::vector<size_t> positions(codeword.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::shuffle(positions.begin(), positions.end(), random);
    // Shuffled positions never repeat and the XOR value lies in 1 to 255, so exactly count bytes
    // differ afterwards. count must not exceed the codeword length.
    for (int i = 0; i < count; ++i) {
        codeword[positions[i]] ^= static_cast<uint8_t>(1 + random() % 255);
    }
}

} // namespace

class TestAo40ReedSolomon : public QObject {
    Q_OBJECT

private slots:
    // Every codeword vanishes at β^(112 + i), β = α^11, α a root of the field polynomial.
    void codewordsVanishAtTheGeneratorRoots() {
        std::mt19937 random(1);
        const uint8_t beta = slowPower(2, 11);
        for (int trial = 0; trial < 4; ++trial) {
            const Codeword codeword = randomCodeword(random);
            for (int i = 0; i < 32; ++i) {
                const uint8_t root = slowPower(beta, 112 + i);
                uint8_t value = 0;
                // Horner's rule, with the first byte as the highest coefficient. The exponents run
                // from 112 to 143, one for each of the 32 roots.
                for (uint8_t symbol : codeword) {
                    value = slowMultiply(value, root) ^ symbol;
                }
                QCOMPARE(int(value), 0);
            }
        }
    }

    void correctsUpToSixteenErrors_data() {
        QTest::addColumn<int>("errors");
        for (int errors : {0, 1, 2, 8, 15, 16}) {
            QTest::addRow("%d errors", errors) << errors;
        }
    }
    void correctsUpToSixteenErrors() {
        QFETCH(int, errors);
        std::mt19937 random(static_cast<unsigned>(errors) + 100);
        for (int trial = 0; trial < 20; ++trial) {
            const Codeword sent = randomCodeword(random);
            Codeword received = sent;
            corrupt(received, errors, random);
            // The return value is the number of corrected bytes, hence 0 for an undamaged word.
            QCOMPARE(CcsdsReedSolomon::decode(received.data()), errors);
            QCOMPARE(received, sent);
        }
    }

    void errorsAtTheEndsAreCorrected() {
        std::mt19937 random(3);
        const Codeword sent = randomCodeword(random);
        Codeword received = sent;
        // The first and last byte catch an error position that is off by one or counted from the
        // wrong end.
        received.front() ^= 0xFF;
        received.back() ^= 0x01;
        QCOMPARE(CcsdsReedSolomon::decode(received.data()), 2);
        QCOMPARE(received, sent);
    }

    // With 32 check bytes 16 errors are the limit. One more must be reported, not turned into some
    // other codeword.
    void seventeenErrorsAreUncorrectable() {
        std::mt19937 random(17);
        for (int trial = 0; trial < 20; ++trial) {
            Codeword received = randomCodeword(random);
            corrupt(received, 17, random);
            const Codeword before = received;
            QCOMPARE(CcsdsReedSolomon::decode(received.data()), -1);
            QCOMPARE(received, before);
        }
    }
};

QTEST_GUILESS_MAIN(TestAo40ReedSolomon)
#include "tst_ao40reedsolomon.moc"
