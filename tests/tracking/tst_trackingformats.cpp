/*
 * Tests the small conversions behind the tracking display: day numbers, countdown texts, Doppler
 * shift, file names and the text of the tracking data file. They are called with fixed inputs, and
 * the current time is passed in as kNowMs, so no result depends on the clock of the machine. Day
 * numbers link the first two groups: the countdown takes the time of a pass as a day number and
 * the present as Unix milliseconds.
 */
#include "tracking/DayNumber.h"
#include "tracking/DopplerShift.h"
#include "tracking/PassCountdown.h"
#include "tracking/TleFolder.h"
#include "tracking/TrackingData.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// 2024-03-15 12:00:00 UTC.
constexpr qint64 kNowMs = 1710504000000;

// A day number that names the Unix second exactly (half a second in, so
// that rounding cannot drop it into the second before).
double dayNumberOfUnixSecond(qint64 seconds) {
    // Day 0 lies 3651 days after the Unix epoch. For kNowMs the sum is 1710504000 / 86400 - 3651 =
    // 16146.5, plus the half second.
    return (seconds + 0.5) / 86400.0 - 3651.0;
}

} // namespace

class TestTrackingFormats : public QObject {
    Q_OBJECT

private slots:
    void dayNumbers() {
        QCOMPARE(DayNumber::fromUnixMs(0), -3651.0);
        // 3651 * 86400 = 315446400, the midnight that begins 1979-12-31.
        QCOMPARE(DayNumber::toUnixSeconds(0.0), qint64(315446400));
        QCOMPARE(DayNumber::toJulianDate(0.0), 2444238.5);
        // The 999 ms must be dropped, not rounded up into the next second.
        QCOMPARE(DayNumber::toUnixSeconds(DayNumber::fromUnixMs(kNowMs + 999)), kNowMs / 1000);
    }

    void clockText_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("hour, minutes, seconds") << qint64(3725) << "01:02:05";
        // Hours do not wrap at 24, and the field grows past two digits.
        QTest::newRow("hundred hours") << qint64(360000) << "100:00:00";
        QTest::newRow("last second of a day") << qint64(86399) << "23:59:59";
    }

    void clockText() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(PassCountdown::clockText(seconds), text);
    }

    void countdownTexts_data() {
        QTest::addColumn<qint64>("secondsAhead");
        QTest::addColumn<QString>("aosText");
        QTest::addColumn<QString>("losText");
        QTest::newRow("ahead") << qint64(3725) << "01:02:05"
                               << "01:02:05";
        // The clock text still holds at zero; the sentences take over one whole second later. With
        // the half second added, the two rows lie 0.5 s after and 0.5 s before the present, so
        // this is a tight check of the switch.
        QTest::newRow("now") << qint64(0) << "00:00:00"
                             << "00:00:00";
        QTest::newRow("past") << qint64(-1) << "We have signal"
                              << "We don't have signal";
    }

    void countdownTexts() {
        QFETCH(qint64, secondsAhead);
        QFETCH(QString, aosText);
        QFETCH(QString, losText);
        const double day = dayNumberOfUnixSecond(kNowMs / 1000 + secondsAhead);
        QCOMPARE(PassCountdown::aosText(day, kNowMs), aosText);
        QCOMPARE(PassCountdown::losText(day, kNowMs), losText);
    }

    void noPassReadsAsSignal() {
        // Day number 0 is a date in 1979 and so counts as long past, which gives the same texts as
        // a pass that has begun or ended.
        QCOMPARE(PassCountdown::aosText(0.0, kNowMs), QStringLiteral("We have signal"));
        QCOMPARE(PassCountdown::losText(0.0, kNowMs), QStringLiteral("We don't have signal"));
    }

    void doppler() {
        const DopplerShift receding = DopplerShift::at(7.0, 437345000.0);
        QVERIFY(std::fabs(receding.doppler100Hz - -2334.95) < 0.01);
        // The speed is in km/s and positive when moving away: 437345000 * 7 / 299792.458 = 10211.8
        // Hz. The downlink drops by that much and the uplink is raised by it. The tolerance also
        // fixes the linear form, since dividing by 1 - v/c would put the uplink about 0.24 Hz
        // higher.
        QVERIFY(std::fabs(receding.downlinkHz - (437345000.0 - 10211.8)) < 0.1);
        QVERIFY(std::fabs(receding.uplinkHz - (437345000.0 + 10211.8)) < 0.1);
        const DopplerShift approaching = DopplerShift::at(-7.0, 437345000.0);
        QVERIFY(approaching.downlinkHz > 437345000.0);
        QCOMPARE(approaching.doppler100Hz, -receding.doppler100Hz);
    }

    void datedFileNames_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("path");
        const QDate day(2024, 3, 15);
        // The digit behind the date is the quarter of the UTC day, hour / 6 + 1: 17:59 gives 2 + 1
        // = 3 and 18:00 gives 4.
        QTest::newRow("midnight") << QDateTime(day, QTime(0, 0), Qt::UTC) << "tle/202403151.txt";
        QTest::newRow("06:00") << QDateTime(day, QTime(6, 0), Qt::UTC) << "tle/202403152.txt";
        QTest::newRow("17:59") << QDateTime(day, QTime(17, 59), Qt::UTC) << "tle/202403153.txt";
        QTest::newRow("18:00") << QDateTime(day, QTime(18, 0), Qt::UTC) << "tle/202403154.txt";
        QTest::newRow("23:59:59") << QDateTime(day, QTime(23, 59, 59), Qt::UTC) << "tle/202403154.txt";
        // 19:59 at two hours east is 17:59 UTC, hence quarter 3. Using the local hour would give
        // 4.
        QTest::newRow("local time two hours east")
            << QDateTime(day, QTime(19, 59), QTimeZone(7200)) << "tle/202403153.txt";
    }

    void datedFileNames() {
        QFETCH(QDateTime, time);
        QFETCH(QString, path);
        QCOMPARE(TleFolder(QStringLiteral("tle/")).datedPath(time), path);
    }

    void otherFileNames() {
        const TleFolder folder(QStringLiteral("tle/"));
        QCOMPARE(folder.manualPath(), QStringLiteral("tle/manual.txt"));
        QCOMPARE(folder.trackingDataPath(QStringLiteral("kelp1")),
                 QStringLiteral("tle/kelp1_trackingdata.txt"));
        // An empty folder must yield a bare relative name; a slash added in front would point to
        // the root directory.
        QCOMPARE(TleFolder(QString()).manualPath(), QStringLiteral("manual.txt"));
    }

    void trackingDataFile() {
        TrackingData data;
        data.azimuthDeg = 123.45678;
        data.elevationDeg = -5.5;
        data.downlinkHz = 437334788.9;
        data.uplinkHz = 437355211.2;
        data.doppler100Hz = -2334.9512;
        data.aosText = QStringLiteral("01:02:05");
        data.losText = QStringLiteral("We don't have signal");
        // Angles and Doppler keep six significant digits, so 123.45678 becomes 123.457.
        // Frequencies are cut to whole hertz, not rounded: 437334788.9 becomes 437334788. The last
        // line has no line end.
        QCOMPARE(data.fileText(), QStringLiteral("AZ: 123.457\nEL: -5.5\nDL: 437334788\nUL: 437355211\n"
                                                 "Doppler@100MHz: -2334.95\nAOS: 01:02:05\n"
                                                 "LOS: We don't have signal"));
    }
};

QTEST_GUILESS_MAIN(TestTrackingFormats)
#include "tst_trackingformats.moc"
