/*
 * Checks two summing filters on complex samples: Avg gives a moving sum for every input, AvgDec
 * gives one sum per block of inputs. Both are set up with init() before the first push. Sums are
 * not divided by the length, and the inputs are whole numbers so that expected values are exact.
 * The last test chains the two and compares block processing with single pushes.
 */
#include "frontends/Avg.h"
#include "frontends/AvgDec.h"

#include <QtTest>

#include <vector>

class TestAveraging : public QObject {
    Q_OBJECT

private slots:
    void avgIsMovingSumOverLength() {
        Avg avg;
        avg.init(3);
        // Powers of two give each window a sum of its own, such as 2 + 4 + 8 = 14 for the fourth
        // output. The negated imaginary part shows that both parts are summed separately.
        const std::vector<float> inputs = {1, 2, 4, 8, 16, 32};
        const std::vector<float> sums = {1, 3, 7, 14, 28, 56};
        for (std::size_t n = 0; n < inputs.size(); ++n) {
            const std::complex<float> s = avg.push({inputs[n], -inputs[n]});
            QCOMPARE(s, std::complex<float>(sums[n], -sums[n]));
        }
    }

    void avgReinitStartsFromZero() {
        Avg avg;
        avg.init(4);
        avg.push({100.0f, 5.0f});
        avg.init(2);
        // A sum left over from before the second init() would give 101 here instead of 1.
        QCOMPARE(avg.push({1.0f, 1.0f}), std::complex<float>(1.0f, 1.0f));
    }

    void avgDecDumpsOnFirstSampleOfNextBlock_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("1") << 1;
        QTest::newRow("5") << 5;
        QTest::newRow("20") << 20;
    }
    void avgDecDumpsOnFirstSampleOfNextBlock() {
        QFETCH(int, length);
        AvgDec dec;
        dec.init(length);
        std::vector<int> outputAt;
        std::vector<float> outputs;
        // The one input beyond three blocks is needed to release the third sum. With length 5 the
        // outputs come at inputs 6, 11 and 16 and are 15, 40 and 65.
        for (int n = 1; n <= 3 * length + 1; ++n) {
            std::complex<float> out;
            if (dec.push({static_cast<float>(n), 0.0f}, out)) {
                outputAt.push_back(n);
                outputs.push_back(out.real());
            }
        }
        // Also fixes the number of outputs at three, which the loop below relies on.
        QCOMPARE(outputAt, (std::vector<int>{length + 1, 2 * length + 1, 3 * length + 1}));
        // Block k covers inputs k*length+1 .. (k+1)*length.
        for (int k = 0; k < 3; ++k) {
            const float first = static_cast<float>(k * length + 1);
            const float last = static_cast<float>((k + 1) * length);
            QCOMPARE(outputs[k], (first + last) * length / 2);
        }
    }

    void avgDecSumsInDoublePrecision() {
        // In float, 1e8 + 1 is 1e8: only a wider sum keeps the small entries.
        AvgDec dec;
        dec.init(4);
        std::complex<float> out;
        for (float value : {1e8f, 1.0f, 1.0f, -1e8f}) {
            QVERIFY(!dec.push({value, -value}, out));
        }
        // The fifth push only releases the sum of the four before it; its own value belongs to the
        // next block. A float sum would give 0 here.
        QVERIFY(dec.push({}, out));
        QCOMPARE(out, std::complex<float>(2.0f, -2.0f));
    }

    void blockProcessingMatchesSampleBySample() {
        std::vector<std::complex<float>> in;
        // 103 is a multiple of neither length, so the input ends inside a block: 20 sums come out,
        // the last at input 101.
        for (int n = 0; n < 103; ++n) {
            in.emplace_back(static_cast<float>(n % 7) - 3.0f, static_cast<float>(n % 5));
        }
        Avg avgA, avgB;
        AvgDec decA, decB;
        avgA.init(10), avgB.init(10), decA.init(5), decB.init(5);
        std::vector<std::complex<float>> sums(in.size()), blockOut(in.size());
        avgA.process(static_cast<int>(in.size()), in.data(), sums.data());
        const int produced = decA.process(static_cast<int>(in.size()), sums.data(), blockOut.data());
        // There is at most one output per input, so the buffer was large enough; the unused rest
        // must go before the comparison.
        blockOut.resize(static_cast<std::size_t>(produced));
        std::vector<std::complex<float>> sampleOut;
        for (const auto& x : in) {
            std::complex<float> y;
            if (decB.push(avgB.push(x), y)) {
                sampleOut.push_back(y);
            }
        }
        QCOMPARE(blockOut, sampleOut);
    }
};

QTEST_GUILESS_MAIN(TestAveraging)
#include "tst_averaging.moc"
