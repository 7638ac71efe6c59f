/*
 * Feeds synthetic tones into a Spectogram and reads the result back from its two images, pixel by
 * pixel, without showing a window. The colour scales are checked on their own first, as plain
 * functions; the later tests then rely on them when they turn a pixel back into a colour index.
 * Samples count only in the matching mode and while running, so most drawing tests switch the
 * mode, start, feed whole or deliberately incomplete FFT blocks, and then compare `writePosition`
 * with the rows that changed.
 */
#include "frontends/Spectogram.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace {

// Registered below to run during static initialisation, because the platform plugin is chosen when
// QTEST_MAIN creates the application object. Setting the variable in a test slot would be too
// late. It replaces a value set in the environment, so the tests run without a display.
void forceOffscreen() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
Q_CONSTRUCTOR_FUNCTION(forceOffscreen)

constexpr double kPi = 3.14159265358979323846;
// Write position after the first line. Lines are stacked from the bottom of the 150-row image
// upwards, so with 4 rows per line this is 146.
constexpr int kTop = 150 - Spectogram::kRowsPerLine;

// A complex tone exactly on an FFT bin, strong enough (about 166 dB) for the
// top colour; first is the number of its first sample, so a tone can go on.
void feedSdrTone(Spectogram& item, int bin, int count, int first = 0) {
    for (int n = first; n < first + count; ++n) {
        const double phase = 2.0 * kPi * bin * n / SpectogramSdrAnalyser::kFftSize;
        item.complexSampleReceived(std::complex<float>(2e5 * std::cos(phase), 2e5 * std::sin(phase)));
    }
}

// Real-valued counterpart for radio mode. `first` shifts the phase, so that consecutive deliveries
// join into one unbroken tone; a jump at the join would smear the tone over other bins.
AudioBlock audioTone(int bin, int count, int first = 0) {
    AudioBlock samples(count);
    for (int n = 0; n < count; ++n) {
        samples[n] = static_cast<int16_t>(std::lround(
            10000.0 * std::cos(2.0 * kPi * bin * (first + n) / SpectogramRadioAnalyser::kFftSize)));
    }
    return samples;
}

// Turns a pixel back into its place in the colour table, or -1 if the colour isn't there. White is
// neither the first nor the last entry, so a comparison with 0 or 511 also proves that the pixel
// has been painted.
int colourIndexAt(const Spectogram& item, const QImage& image, int x, int row) {
    return item.colourTable().indexOf(image.pixel(x, row));
}

// White is the background of a cleared image, so this tells whether rows are still untouched.
// `endRow` is exclusive, and an empty range counts as white.
bool rowsAreWhite(const QImage& image, int firstRow, int endRow) {
    for (int row = firstRow; row < endRow; ++row) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, row) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestSpectogram : public QObject {
    Q_OBJECT

private slots:
    // Green may be off by up to 2 at both ends, while red and blue must be exact. The end of the
    // test pins the state of a new item: full size and nothing drawn.
    void colourTableRunsFromBlueToRed() {
        Spectogram item;
        QCOMPARE(item.colourTable().size(), 512);
        QCOMPARE(qRed(item.colourTable().first()), 0);
        QVERIFY(qGreen(item.colourTable().first()) <= 2);
        QCOMPARE(qBlue(item.colourTable().first()), 255);
        QCOMPARE(qAlpha(item.colourTable().first()), 255);
        QCOMPARE(qRed(item.colourTable().last()), 255);
        QVERIFY(qGreen(item.colourTable().last()) <= 2);
        QCOMPARE(qBlue(item.colourTable().last()), 0);
        QCOMPARE(item.size(), QSizeF(512, 150));
        QCOMPARE(item.currentImage().size(), QSize(512, 150));
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));
    }

    // The rows fit a fixed scale that starts at 100 dB and spans 60 dB divided by the scaling. For
    // 115 dB at scaling 2 that is 15 * 2 / 60 * 511 = 255.5, cut to 255. Levels outside the range
    // are held at 0 or 511.
    void sdrScaleIsFixed_data() {
        QTest::addColumn<double>("levelDb");
        QTest::addColumn<float>("scaling");
        QTest::addColumn<int>("index");
        QTest::newRow("100 dB, scaling 2") << 100.0 << 2.0f << 0;
        QTest::newRow("130 dB, scaling 2") << 130.0 << 2.0f << 511;
        QTest::newRow("115 dB, scaling 2") << 115.0 << 2.0f << 255;
        QTest::newRow("160 dB, scaling 1") << 160.0 << 1.0f << 511;
        QTest::newRow("below the range") << 90.0 << 1.0f << 0;
        QTest::newRow("above the range") << 200.0 << 1.0f << 511;
        QTest::newRow("silent bin") << -std::numeric_limits<double>::infinity() << 1.0f << 0;
        // Minus infinity times zero is NaN, which passes through ordinary range comparisons and
        // has no defined conversion to int. The result still has to be 0.
        QTest::newRow("silent bin, scaling 0") << -std::numeric_limits<double>::infinity() << 0.0f << 0;
    }

    void sdrScaleIsFixed() {
        QFETCH(double, levelDb);
        QFETCH(float, scaling);
        QFETCH(int, index);
        QCOMPARE(SpectogramSdrAnalyser::colourIndex(levelDb, scaling), index);
    }

    // Here the scale follows the line's own minimum and maximum. The first row spans 40 to 551,
    // which is 511 dB, so one dB is one index: 40.5 is cut to 0 and 296 gives 256. Equal levels
    // leave a span of zero to divide by. Silent bins must stay out of the minimum, or the span
    // would be infinite.
    void radioScaleSpreadsEachLine_data() {
        const double silent = -std::numeric_limits<double>::infinity();
        QTest::addColumn<std::vector<double>>("levelsDb");
        QTest::addColumn<std::vector<int>>("indices");
        QTest::newRow("min to max") << std::vector<double>{40, 40.5, 551, 296}
                                    << std::vector<int>{0, 0, 511, 256};
        QTest::newRow("all equal") << std::vector<double>{7, 7, 7} << std::vector<int>{0, 0, 0};
        QTest::newRow("silent bins") << std::vector<double>{silent, 0, 511} << std::vector<int>{0, 0, 511};
        QTest::newRow("all silent") << std::vector<double>{silent, silent} << std::vector<int>{0, 0};
    }

    void radioScaleSpreadsEachLine() {
        QFETCH(std::vector<double>, levelsDb);
        QFETCH(std::vector<int>, indices);
        // Prefilled with -1, which is no valid index, so an element that `scale` leaves unwritten
        // shows up in the comparison.
        std::vector<int> out(levelsDb.size(), -1);
        SpectogramRadioAnalyser::scale(static_cast<int>(levelsDb.size()), levelsDb.data(), out.data());
        QCOMPARE(out, indices);
    }

    // Two bins share a column and 0 Hz sits at column 256. Bin 200 gives 256 + 200 / 2 = 356. Bins
    // from 512 up are negative frequencies: 824 stands for -200 and gives 156, and 512 stands for
    // -512 and gives column 0.
    void sdrToneLandsInItsColumn_data() {
        QTest::addColumn<int>("bin");
        QTest::addColumn<int>("column");
        QTest::newRow("+488 Hz") << 200 << 356;
        QTest::newRow("-488 Hz") << 1024 - 200 << 156;
        QTest::newRow("0 Hz") << 0 << 256;
        QTest::newRow("-1250 Hz") << 512 << 0;
    }

    void sdrToneLandsInItsColumn() {
        QFETCH(int, bin);
        QFETCH(int, column);
        Spectogram item;
        item.switchToSDRMode();
        item.startSpectogram();
        // One sample short of a block must draw nothing. The single sample fed next continues the
        // phase and completes the block, which pins the exact point at which a line appears.
        feedSdrTone(item, bin, SpectogramSdrAnalyser::kFftSize - 1);
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));
        feedSdrTone(item, bin, 1, SpectogramSdrAnalyser::kFftSize - 1);
        QCOMPARE(item.writePosition(), kTop);
        for (int row = kTop; row < 150; ++row) {
            QCOMPARE(colourIndexAt(item, item.currentImage(), column, row), 511);
            // A column 100 further on, wrapped at the right edge, must have the lowest colour;
            // this catches a tone that is smeared or drawn twice.
            QCOMPARE(colourIndexAt(item, item.currentImage(), (column + 100) % 512, row), 0);
        }
        QVERIFY(rowsAreWhite(item.currentImage(), 0, kTop));
    }

    void radioToneLandsInItsColumn() {
        Spectogram item;
        item.switchToRadioMode();
        item.startSpectogram();
        // Bin 100 (1076 Hz) is column 72, pixels 144 and 145; blocks straddle the deliveries.
        const int bin = 100;
        // The deliveries bring the total to 3000, 6000 and 8196 samples. Only the second and third
        // pass a multiple of the 4096-sample block, so the first draws nothing, and the samples
        // left over from the second must be kept for the next line.
        item.realSamplesReceived(audioTone(bin, 3000));
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));
        item.realSamplesReceived(audioTone(bin, 3000, 3000));
        QCOMPARE(item.writePosition(), kTop);
        item.realSamplesReceived(audioTone(bin, 2196, 6000));
        QCOMPARE(item.writePosition(), kTop - Spectogram::kRowsPerLine);
        for (int row = kTop - Spectogram::kRowsPerLine; row < 150; ++row) {
            QVERIFY(colourIndexAt(item, item.currentImage(), 144, row) >= 510);
            QVERIFY(colourIndexAt(item, item.currentImage(), 145, row) >= 510);
            for (int x : {0, 143, 146, 511}) {
                // Each radio line is stretched between its own minimum and maximum, so pixels away
                // from the tone needn't be 0. The bound only asks that they stay clearly below the
                // peak, right beside it as well as at the edges.
                QVERIFY2(colourIndexAt(item, item.currentImage(), x, row) < 400,
                         qPrintable(QString::number(x)));
            }
        }
    }

    // A line takes 4 rows, so 36 lines leave 150 - 144 = 6 rows and the 37th leaves 2. The 38th
    // has room for only half its height: it paints rows 1 and 0, and the images swap. Its other
    // two rows are dropped, not carried over, so the new image is blank and the position is back
    // at 150.
    void linesScrollAndTheImagesSwap() {
        Spectogram item;
        item.switchToSDRMode();
        item.startSpectogram();
        feedSdrTone(item, 200, 36 * SpectogramSdrAnalyser::kFftSize);
        QCOMPARE(item.writePosition(), 6);
        feedSdrTone(item, 200, SpectogramSdrAnalyser::kFftSize);
        QCOMPARE(item.writePosition(), 2);
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 2));
        QVERIFY(!rowsAreWhite(item.currentImage(), 2, 3));

        const QImage beforeSwap = item.currentImage();
        feedSdrTone(item, 200, SpectogramSdrAnalyser::kFftSize);
        QCOMPARE(item.writePosition(), 150);
        QCOMPARE(colourIndexAt(item, item.previousImage(), 356, 0), 511);
        QCOMPARE(colourIndexAt(item, item.previousImage(), 356, 1), 511);
        // Apart from the two rows just painted, the full image must come through the swap
        // unchanged.
        QCOMPARE(item.previousImage().copy(0, 2, 512, 148), beforeSwap.copy(0, 2, 512, 148));
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));

        feedSdrTone(item, 200, SpectogramSdrAnalyser::kFftSize);
        QCOMPARE(item.writePosition(), kTop);
        QCOMPARE(colourIndexAt(item, item.currentImage(), 356, 149), 511);
    }

    // Mode 2 matches neither branch below, so the item keeps the unset mode it was created with.
    // Each case delivers one whole radio block, enough for a line if the samples were accepted.
    void foreignOrIdleSamplesAreDiscarded_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("start");
        QTest::newRow("unset") << 2 << false;
        QTest::newRow("radio, stopped") << 0 << false;
        QTest::newRow("SDR, running") << 1 << true;
    }

    void foreignOrIdleSamplesAreDiscarded() {
        QFETCH(int, mode);
        QFETCH(bool, start);
        Spectogram item;
        if (mode == 0) {
            item.switchToRadioMode();
        } else if (mode == 1) {
            item.switchToSDRMode();
        }
        if (start) {
            item.startSpectogram();
        }
        item.realSamplesReceived(audioTone(100, SpectogramRadioAnalyser::kFftSize));
        QCOMPARE(item.writePosition(), 150);
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));
    }

    // Tests one missing condition at a time: first the right mode without a start, then a start in
    // the wrong mode. Each gets a full block.
    void complexSamplesNeedSdrModeAndRunning() {
        Spectogram item;
        item.switchToSDRMode();
        feedSdrTone(item, 200, SpectogramSdrAnalyser::kFftSize);
        item.switchToRadioMode();
        item.startSpectogram();
        feedSdrTone(item, 200, SpectogramSdrAnalyser::kFftSize);
        QCOMPARE(item.writePosition(), 150);
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));
    }

    void switchingModesClearsTheDisplayAndTheInput() {
        Spectogram item;
        QSignalSpy mode(&item, &Spectogram::modeChanged);
        QSignalSpy minimum(&item, &Spectogram::minimumFrequencyChanged);
        QSignalSpy maximum(&item, &Spectogram::maximumFrequencyChanged);
        QCOMPARE(item.minimumFrequency(), 0L);
        QVERIFY(!item.inRadioMode() && !item.inSDRMode());

        item.switchToSDRMode();
        QVERIFY(item.inSDRMode() && !item.inRadioMode());
        QCOMPARE(item.minimumFrequency(), -1250L);
        QCOMPARE(item.maximumFrequency(), 1250L);
        item.startSpectogram();
        // One complete line plus 1000 samples, so that both the images and the input buffer hold
        // something for the switch to clear.
        feedSdrTone(item, 200, SpectogramSdrAnalyser::kFftSize + 1000);
        QCOMPARE(item.writePosition(), kTop);

        item.switchToRadioMode();
        QVERIFY(item.inRadioMode() && !item.inSDRMode());
        QCOMPARE(item.minimumFrequency(), 300L);
        QCOMPARE(item.maximumFrequency(), 3050L);
        QCOMPARE(item.writePosition(), 150);
        QVERIFY(rowsAreWhite(item.currentImage(), 0, 150));
        QVERIFY(rowsAreWhite(item.previousImage(), 0, 150));

        // The 1000 samples collected before the switch are gone.
        item.switchToSDRMode();
        // Together with the 1000 leftovers these would make 1024, exactly one block, and move the
        // position to 146.
        feedSdrTone(item, 200, 24);
        QCOMPARE(item.writePosition(), 150);
        // startSpectogram sets the mode again.
        QCOMPARE(mode.count(), 4);
        QCOMPARE(minimum.count(), 4);
        QCOMPARE(maximum.count(), 4);
    }

    // A start in the unset mode only warns. Repeated starts and stops are allowed, but the signal
    // reports changes alone: two starts and two stops give two signals.
    void startAndStop() {
        Spectogram item;
        QSignalSpy running(&item, &Spectogram::isRunningChanged);
        QTest::ignoreMessage(QtWarningMsg, "Can not start spectogram in unset mode");
        item.startSpectogram();
        QVERIFY(!item.isRunning());
        QCOMPARE(running.count(), 0);

        item.switchToRadioMode();
        item.startSpectogram();
        item.startSpectogram();
        QVERIFY(item.isRunning());
        QCOMPARE(running.count(), 1);
        item.stopSpectogram();
        item.stopSpectogram();
        QVERIFY(!item.isRunning());
        QCOMPARE(running.count(), 2);
    }

    void scalingIsAProperty() {
        Spectogram item;
        QCOMPARE(item.property("sdrScaling").toFloat(), 1.0f);
        // `setProperty` returns true only for a property declared with Q_PROPERTY. A misspelt name
        // would create a dynamic property and return false.
        QVERIFY(item.setProperty("sdrScaling", 2.5f));
        QCOMPARE(item.sdrScaling(), 2.5f);
    }
};

QTEST_MAIN(TestSpectogram)
#include "tst_spectogram.moc"
