/*
 * Walks the index generators of all data lengths from 4 to RA_MAX_DATA_LENGTH, forwards with
 * next() and then backwards with previous(). The decoding sweeps depend on both directions: a
 * repeated index would leave another data word out, and a wrong step back would update the wrong
 * word.
 */
#include "racoder/ra_config.h"
#include "racoder/ra_lfsr.h"

#include <QtTest>

#include <vector>

class TestRaLfsr : public QObject {
    Q_OBJECT

private slots:
    // Every generator of every data length visits each index exactly once in
    // n steps, and previous() walks the same sequence back to its start.
    void everyGeneratorIsAPermutationAndRetraces() {
        ra_config config;
        std::vector<int> sequence;
        std::vector<int> visits;
        for (int n = 4; n <= RA_MAX_DATA_LENGTH; ++n) {
            config.configure(n);
            for (int part = 0; part < RA_PART_COUNT; ++part) {
                ra_lfsr generator(config, part);
                sequence.assign(n, -1);
                visits.assign(n, 0);
                for (int t = 0; t < n; ++t) {
                    const int index = generator.next();
                    // The range tests come first and keep the visits access in bounds. With n
                    // steps, all in range and none repeated, every index has been visited.
                    if (index < 0 || index >= n || ++visits[index] != 1) {
                        QFAIL(qPrintable(
                            QStringLiteral("n %1 part %2 step %3: index %4 out of range or repeated")
                                .arg(n)
                                .arg(part)
                                .arg(t)
                                .arg(index)));
                    }
                    sequence[t] = index;
                }
                // The generator now stands on sequence[n - 1], so the first previous() has to give
                // sequence[n - 2]. For n = 4 the walk back checks steps 2, 1 and 0.
                for (int t = n - 2; t >= 0; --t) {
                    const int index = generator.previous();
                    if (index != sequence[t]) {
                        QFAIL(qPrintable(
                            QStringLiteral("n %1 part %2: previous gave %3 at step %4, next had given %5")
                                .arg(n)
                                .arg(part)
                                .arg(index)
                                .arg(t)
                                .arg(sequence[t])));
                    }
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestRaLfsr)
#include "tst_ralfsr.moc"
