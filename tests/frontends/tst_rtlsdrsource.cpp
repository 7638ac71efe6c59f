/*
 * Checks how a requested tuner gain is matched to the gains a device lists. The function is static
 * and takes the list as an argument, so no device is opened.
 */
#include "frontends/sources/RtlSdrSource.h"

#include <QtTest>

class TestRtlSdrSource : public QObject {
    Q_OBJECT

private slots:
    void nearestSupportedGain_data() {
        QTest::addColumn<QList<int>>("gains");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("chosen");
        const QList<int> tuner = {0,   9,   14,  27,  37,  77,  87,  125, 144, 157, 166, 197, 207, 229, 254,
                                  280, 297, 328, 338, 364, 372, 386, 402, 421, 434, 439, 445, 480, 496};
        // 402 is 2 away from 400, while 386 is 14 away.
        QTest::newRow("between two") << tuner << 400 << 402;
        QTest::newRow("above all") << tuner << 600 << 496;
        // Both are 50 away, so the order of the list decides.
        QTest::newRow("tie goes to the first listed") << QList<int>{100, 200} << 150 << 100;
        // An empty list gives 0 instead of a failure.
        QTest::newRow("no gains listed") << QList<int>{} << 400 << 0;
    }
    void nearestSupportedGain() {
        QFETCH(QList<int>, gains);
        QFETCH(int, requested);
        QFETCH(int, chosen);
        QCOMPARE(RtlSdrSource::nearestOf(std::vector<int>(gains.begin(), gains.end()), requested), chosen);
    }
};

QTEST_GUILESS_MAIN(TestRtlSdrSource)
#include "tst_rtlsdrsource.moc"
