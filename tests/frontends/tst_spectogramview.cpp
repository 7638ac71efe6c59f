/*
 * Loads a Spectogram through QML into a real window, feeds it a tone and checks colours in grabbed
 * frames. This covers how the two images are put together on screen, with the newest line at the
 * top. The tests share one view and one item and run in the order of declaration: the mode set by
 * the property test is the one the drawing tests need, and each of them restarts the item to begin
 * with blank images.
 */
#include "frontends/Spectogram.h"

#include <QQuickView>
#include <QtTest>

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A complex tone on FFT bin 200 (+488 Hz, column 356), well above the top of the colour scale.
void feedTone(Spectogram& item, int lines) {
    for (int n = 0; n < lines * SpectogramSdrAnalyser::kFftSize; ++n) {
        const double phase = 2.0 * kPi * 200 * n / SpectogramSdrAnalyser::kFftSize;
        item.complexSampleReceived(std::complex<float>(2e5 * std::cos(phase), 2e5 * std::sin(phase)));
    }
}

// The colour checks leave some tolerance, since the pixels come from a rendered frame and not from
// the image itself.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}
bool isBlue(QRgb pixel) {
    return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) > 200;
}
bool isWhite(QRgb pixel) {
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

} // namespace

// The waterfall as the interface shows it, rendered by the scene graph.
class TestSpectogramView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The type has to be known to the QML engine before the source is loaded, or the file
        // can't create its root item.
        Spectogram::registerQmlType();
        m_view.setSource(QUrl::fromLocalFile(QStringLiteral(TIDEWATCH_TEST_DATA "/Waterfall.qml")));
        QCOMPARE(m_view.status(), QQuickView::Ready);
        m_item = qobject_cast<Spectogram*>(m_view.rootObject());
        QVERIFY(m_item);
        QCOMPARE(m_item->objectName(), QStringLiteral("spectogramObject"));
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        QCOMPARE(m_view.size(), QSize(512, 150));
    }

    // Reads `band`, a text that the QML side builds, so a change is seen only if the notify
    // signals reach the bindings. It has to run first, while the mode is still unset.
    void propertiesReachTheInterface() {
        QCOMPARE(m_item->property("band").toString(), QStringLiteral("unset 0 Hz to 0 Hz"));
        m_item->switchToRadioMode();
        QCOMPARE(m_item->property("band").toString(), QStringLiteral("radio 300 Hz to 3050 Hz"));
        m_item->switchToSDRMode();
        QCOMPARE(m_item->property("band").toString(), QStringLiteral("SDR -1250 Hz to 1250 Hz"));
    }

    void newestLineIsOnTop() {
        m_item->startSpectogram();
        feedTone(*m_item, 1);
        const QImage frame = m_view.grabWindow();
        QCOMPARE(frame.size(), QSize(512, 150));
        for (int y = 0; y < Spectogram::kRowsPerLine; ++y) {
            QVERIFY(isRed(frame.pixel(356, y)));
            QVERIFY(isBlue(frame.pixel(100, y)));
        }
        // Row 4, right at the edge of the line, is left out; row 5 is the first that must be
        // white.
        QVERIFY(isWhite(frame.pixel(356, Spectogram::kRowsPerLine + 1)));
        QVERIFY(isWhite(frame.pixel(356, 149)));
    }

    void olderLinesScrollIntoThePreviousImage() {
        m_item->startSpectogram();
        // 30 lines of 4 rows fill rows 0 to 119.
        feedTone(*m_item, 30);
        QImage frame = m_view.grabWindow();
        QVERIFY(isRed(frame.pixel(356, 119)));
        QVERIFY(isWhite(frame.pixel(356, 121)));

        // The 38th line fills the first image and swaps; the 40th starts the second on top.
        feedTone(*m_item, 10);
        frame = m_view.grabWindow();
        // After 40 lines the current image supplies rows 0 to 7 and the previous one the rest, so
        // 7 and 8 lie on either side of the seam.
        for (int y : {0, 3, 7, 8, 100, 149}) {
            QVERIFY2(isRed(frame.pixel(356, y)), qPrintable(QString::number(y)));
            QVERIFY2(isBlue(frame.pixel(100, y)), qPrintable(QString::number(y)));
        }

        // Restarting clears both images.
        m_item->startSpectogram();
        frame = m_view.grabWindow();
        QVERIFY(isWhite(frame.pixel(356, 0)));
        QVERIFY(isWhite(frame.pixel(356, 149)));
    }

private:
    QQuickView m_view;
    Spectogram* m_item = nullptr;
};

QTEST_MAIN(TestSpectogramView)
#include "tst_spectogramview.moc"
