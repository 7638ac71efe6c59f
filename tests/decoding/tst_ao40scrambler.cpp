/*
 * Checks the scrambler sequence by its first ten bytes and by its period, which together tie down
 * both the start state and the feedback of the register.
 */
#include "decoding/fec/CcsdsScrambler.h"

#include <QtTest>

class TestAo40Scrambler : public QObject {
    Q_OBJECT

private slots:
    void sequenceStartsAsPublished() {
        const auto& sequence = CcsdsScrambler::sequence();
        const QByteArray start(reinterpret_cast<const char*>(sequence.data()), 10);
        QCOMPARE(start.toHex(' ').toUpper(), QByteArray("FF 48 0E C0 9A 0D 70 BC 8E 2C"));
    }

    // A maximal-length 8-bit register repeats after 255 bits, not before.
    void sequenceRepeatsAfter255Bits() {
        const auto& sequence = CcsdsScrambler::sequence();
        // Bits count from the most significant end of each byte: bit 9 is 0x48 >> 6 & 1, which is
        // 1.
        const auto bit = [&sequence](size_t i) { return (sequence[i / 8] >> (7 - i % 8)) & 1; };
        const size_t bits = 8 * sequence.size();
        for (size_t i = 0; i + 255 < bits; ++i) {
            QCOMPARE(bit(i + 255), bit(i));
        }
        bool shorterPeriod = false;
        // Tries each shorter period over one full cycle and gives up at the first mismatch. The
        // index i + period can reach 508, so the sequence must hold at least 64 bytes.
        for (size_t period = 1; period < 255 && !shorterPeriod; ++period) {
            bool repeats = true;
            for (size_t i = 0; i < 255 && repeats; ++i) {
                repeats = bit(i + period) == bit(i);
            }
            shorterPeriod = repeats;
        }
        QVERIFY(!shorterPeriod);
    }
};

QTEST_GUILESS_MAIN(TestAo40Scrambler)
#include "tst_ao40scrambler.moc"
