/*
 * Feeds tones and constants to the oscillator and reads back its step, index and table entries. A
 * test calls init with the table length first, then setFrequency, then mix once per sample.
 * Frequency sets the step and the sign of the table, while the index is running state that mix
 * advances and a retune leaves alone.
 */
#include "frontends/Cnco.h"

#include <QtTest>

#include <cmath>

namespace {

// Serves as table length and as the sample rate in tone(), so a frequency in hertz equals the
// entries stepped per sample: 12500 Hz wraps after 20 samples.
constexpr int tableLength = 250000;

std::complex<float> tone(double frequencyHz, int n) {
    const double angle = 2.0 * M_PI * frequencyHz * n / tableLength;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

} // namespace

class TestCnco : public QObject {
    Q_OBJECT

private slots:
    void initLeavesOscillatorAtRest() {
        Cnco cnco;
        cnco.init(tableLength);
        QCOMPARE(cnco.step(), 0);
        QCOMPARE(cnco.index(), 0);
        const std::complex<float> x(3.0f, -2.0f);
        // An exact comparison: at step 0 the factor has to be exactly 1, not merely close to it.
        QCOMPARE(cnco.mix(x), x);
        QCOMPARE(cnco.index(), 0);
    }

    void movesToneToZeroHertz_data() {
        QTest::addColumn<int>("frequencyHz");
        QTest::newRow("positive") << 12500;
        QTest::newRow("negative") << -4373;
        // 250700 modulo 250000 is 700, and sampled at this rate both frequencies give the same
        // tone.
        QTest::newRow("beyond the table wraps like its remainder") << tableLength + 700;
    }
    void movesToneToZeroHertz() {
        QFETCH(int, frequencyHz);
        Cnco cnco;
        cnco.init(tableLength);
        cnco.setFrequency(frequencyHz);
        for (int n = 0; n < 5000; ++n) {
            const std::complex<float> y = cnco.mix(tone(frequencyHz, n));
            QVERIFY2(std::abs(y - std::complex<float>(1.0f, 0.0f)) < 1e-3f, qPrintable(QString::number(n)));
        }
    }

    void negativeFrequencyUsesConjugateTableWithMagnitudeStep() {
        Cnco positive;
        positive.init(tableLength);
        positive.setFrequency(1000);
        Cnco negative;
        negative.init(tableLength);
        negative.setFrequency(-1000);
        QCOMPARE(negative.step(), 1000);
        // Covers both ends of the table and 62500, the quarter turn, where the real part is nearly
        // zero.
        for (int i : {0, 1, 777, 62500, tableLength - 1}) {
            QCOMPARE(negative.tableEntry(i), std::conj(positive.tableEntry(i)));
        }
        // A table entry is exp(-j*angle) for a non-negative frequency, the
        // angle rounded to single precision first.
        const float angle = static_cast<float>(777 * (2.0 * M_PI / tableLength));
        QCOMPARE(positive.tableEntry(777), std::complex<float>(std::cos(angle), -std::sin(angle)));
    }

    void retuningContinuesFromCurrentIndex() {
        Cnco cnco;
        cnco.init(tableLength);
        cnco.setFrequency(100000);
        for (int n = 0; n < 7; ++n) {
            cnco.mix({1.0f, 0.0f});
        }
        const int index = cnco.index();
        QCOMPARE(index, 700000 % tableLength);
        cnco.setFrequency(-3);
        QCOMPARE(cnco.index(), index);
        // Mixing 1 returns the factor itself, which shows that the entry at the old index is used
        // before the index moves on, here from 200000 to 200003.
        QCOMPARE(cnco.mix({1.0f, 0.0f}), cnco.tableEntry(index));
        QCOMPARE(cnco.index(), index + 3);
    }
};

QTEST_GUILESS_MAIN(TestCnco)
#include "tst_cnco.moc"
