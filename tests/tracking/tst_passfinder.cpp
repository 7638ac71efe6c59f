/*
 * Checks pass searches, countdown texts, pass azimuths and the tests for decay, visibility and
 * geostationary orbits, against a plain scan of the orbit or limits worked out by hand. The finder
 * and the tracker share one propagator, so elements loaded once serve both, and a calculation or
 * search by either can move the position read next. Times inside the tests are day numbers,
 * converted to Unix milliseconds for the tracker. A search that has no pass to give answers 0.0.
 */
#include "tracking/DayNumber.h"
#include "tracking/PassCountdown.h"
#include "tracking/PassFinder.h"
#include "tracking/PassTracker.h"
#include "tracking/TwoLineElements.h"

#include <QtTest>

#include <cmath>

namespace {

const std::string kIss1 = "1 25544U 98067A   20025.38759032 -.00046118  00000-0 -83050-3 0  9997";
const std::string kIss2 = "2 25544  51.6477 339.9669 0005669 191.0731 315.2829 15.49096837209727";
const std::string kNavstar1 = "1 23027U 94016A   20020.57419006 -.00000090  00000-0  00000+0 0  9999";
const std::string kNavstar2 = "2 23027  54.9153 356.6100 0150580  39.5584 138.4108  2.00563071189510";
const std::string kGoes1 = "1 41866U 16071A   20025.11160826 -.00000256  00000-0  00000+0 0  9997";
const std::string kGoes2 = "2 41866   0.0512  98.8041 0000417 278.6258  71.4119  1.00272110 11699";
// One second as a fraction of a day, the unit of day numbers.
constexpr double kSecond = 1.0 / 86400.0;

// A circular orbit made for the purpose, epoch 2020-01-25 00:00 UTC.
ElementSet madeSet(double inclinationDeg, double meanMotionRevPerDay, double meanMotionDot = 0.0) {
    ElementSet set;
    set.catalogueNumber = 99001;
    set.epochYear = 2020;
    // Days of the year count from 1, so 25.0 is midnight at the start of 25 January.
    set.epochDayOfYear = 25.0;
    set.inclinationDeg = inclinationDeg;
    set.meanMotionRevPerDay = meanMotionRevPerDay;
    set.meanMotionDotRevPerDay2 = meanMotionDot;
    set.eccentricity = 0.001;
    return set;
}

qint64 unixMs(double dayNumber) {
    // Day number 0 lies 3651 days after the Unix epoch. Day 1.5 gives 3652.5 * 86400000 =
    // 315576000000 ms; fractions of a millisecond are rounded away.
    return qRound64((dayNumber + 3651.0) * 86400000.0);
}

// Turns "00:10:00" into 600. A text without exactly three parts, such as a signal message, gives
// -1.
qint64 clockSeconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    return parts.size() == 3
               ? parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong()
               : -1;
}

// Day numbers; 0.0 means that the crossing was not found.
struct ScannedPass {
    double aos;
    double los;
};

} // namespace

class TestPassFinder : public QObject {
    Q_OBJECT

private:
    // Declaration order matters: the reference is bound to the tracker's own propagator, and the
    // finder is then built on that reference.
    PassTracker tracker_;
    Propagator& propagator_ = tracker_.propagator();
    PassFinder finder_{propagator_};

    // The first pass after `from`, found by stepping through the orbit.
    ScannedPass scan(double from, double stepS) {
        ScannedPass pass{0.0, 0.0};
        double previous = 0.0;
        for (double t = from; t < from + 2.0; t += stepS * kSecond) {
            propagator_.calculate(t);
            const double elevation = propagator_.position().elevationDeg;
            // A rise needs one sample below the horizon followed by one at or above it. A pass
            // already under way at `from` is therefore skipped, and the recorded time is up to one
            // step late.
            if (t > from && previous < 0.0 && elevation >= 0.0) {
                pass.aos = t;
            } else if (pass.aos != 0.0 && previous >= 0.0 && elevation < 0.0) {
                // The first sample below the horizon again, so this too is up to one step late.
                pass.los = t;
                break;
            }
            previous = elevation;
        }
        // Without a complete pass within two days, aos or los is still 0.0.
        return pass;
    }

    // Readies the shared propagator for calculations: elements and station first, then prepare().
    // The default station is the one that the expected azimuths in nextPassAzimuths belong to.
    // Tests that set elements directly leave them behind, so a test that needs a real orbit has to
    // load it again.
    void load(const std::string& line1, const std::string& line2) {
        propagator_.setElements(TwoLineElements::parse(line1, line2));
        propagator_.setStation(StationPosition{});
        propagator_.prepare();
    }

private slots:
    void searchesMeetTheHorizon_data() {
        QTest::addColumn<bool>("deepSpace");
        QTest::addColumn<double>("stepS");
        QTest::newRow("low orbit") << false << 2.0;
        // A half-day orbit crosses the sky slowly, so a step ten times longer still finds its pass
        // and keeps the scan short.
        QTest::newRow("half-day orbit") << true << 20.0;
    }

    void searchesMeetTheHorizon() {
        QFETCH(bool, deepSpace);
        QFETCH(double, stepS);
        deepSpace ? load(kNavstar1, kNavstar2) : load(kIss1, kIss2);
        const double start = propagator_.epochDayNumber();
        const ScannedPass pass = scan(start, stepS);
        QVERIFY(pass.aos > start && pass.los > pass.aos);
        // The scan may be a whole step late, and 2 seconds are left for the search: 4 seconds for
        // the low orbit, 22 for the half-day one.
        const double tolerance = stepS * kSecond + 2.0 * kSecond;

        // From before the pass, from inside it and (for the LOS) from
        // before it, which finds the end of the previous pass.
        const double aos = finder_.findAos(start);
        QVERIFY2(std::fabs(aos - pass.aos) < tolerance,
                 qPrintable(QString::number((aos - pass.aos) * 86400.0)));
        // Reads the position that findAos left in the propagator, so no other calculation may come
        // between the two.
        QVERIFY(std::fabs(propagator_.position().elevationDeg) < 0.03);
        const double middle = (pass.aos + pass.los) / 2.0;
        // Asked in the middle of a pass, findAos goes back to its start instead of on to the next
        // one.
        QVERIFY(std::fabs(finder_.findAos(middle) - pass.aos) < tolerance);
        QVERIFY(std::fabs(finder_.findLos(middle) - pass.los) < tolerance);
        QVERIFY(std::fabs(finder_.findLos(pass.aos + 60.0 * kSecond) - pass.los) < tolerance);
        QVERIFY(finder_.findLos(pass.aos - 60.0 * kSecond) < pass.aos - 60.0 * kSecond);
    }

    void textsInAndOutOfView() {
        load(kIss1, kIss2);
        const ScannedPass pass = scan(propagator_.epochDayNumber(), 1.0);
        const double middle = (pass.aos + pass.los) / 2.0;
        const TrackingData inView = tracker_.track(unixMs(middle), 437345000.0);
        QCOMPARE(inView.aosText, QStringLiteral("We have signal"));
        // In view, the LOS text counts down to the end of the pass. The 3 seconds cover the scan's
        // one-second step and the whole seconds of the text.
        QVERIFY(std::fabs(clockSeconds(inView.losText) - (pass.los - middle) * 86400.0) < 3.0);
        QVERIFY(inView.elevationDeg > 0.0);

        // Ten minutes ahead of the rise, so the AOS countdown should read about 00:10:00.
        const double before = pass.aos - 600.0 * kSecond;
        const TrackingData outOfView = tracker_.track(unixMs(before), 437345000.0);
        QCOMPARE(outOfView.losText, QStringLiteral("We don't have signal"));
        QVERIFY(std::fabs(clockSeconds(outOfView.aosText) - 600.0) < 3.0);
        QVERIFY(outOfView.elevationDeg < 0.0);
        // The data belongs to the moment asked for, not to the searches.
        propagator_.calculate(DayNumber::fromUnixMs(unixMs(before)));
        // The comparison is nearly exact, so the position is calculated from the time rounded to
        // milliseconds, as the tracker received it, and not from `before` itself.
        QCOMPARE(outOfView.azimuthDeg, propagator_.position().azimuthDeg);
    }

    void nextPassAzimuths() {
        load(kIss1, kIss2);
        const ScannedPass pass = scan(propagator_.epochDayNumber(), 1.0);
        const PassTracker::NextPass next = tracker_.nextPass(unixMs(pass.aos - 600.0 * kSecond));
        // Both sides are whole Unix seconds; the margin of 2 covers the scan's step and the
        // rounding.
        QVERIFY(std::abs(next.aosUnixSeconds - unixMs(pass.aos) / 1000) <= 2);

        // The pass over Budapest on 2020-01-25 from 15:01:17 to 15:10:40 UTC,
        // rising in the south-south-west, crossing the south and setting in
        // the east.
        const QList<uint> expected{195, 187, 175, 157, 134, 112, 95, 83, 75};
        QCOMPARE(next.azimuthsDeg, expected);
        propagator_.calculate(pass.aos);
        // The azimuths are unsigned. The cast to long keeps a difference such as 194 - 195 at -1,
        // where unsigned arithmetic could wrap to a huge number.
        QVERIFY(std::abs(long(next.azimuthsDeg.first()) - propagator_.position().roundedAzimuthDeg) <= 1);
        propagator_.calculate(pass.los);
        QVERIFY(std::fabs(next.azimuthsDeg.last() - propagator_.position().azimuthDeg) < 3.0);
    }

    void noPassForOrbitsThatCannotPass_data() {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("geostationary") << QString::fromStdString(kGoes1) << QString::fromStdString(kGoes2);
    }

    void noPassForOrbitsThatCannotPass() {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        load(line1.toStdString(), line2.toStdString());
        const double start = propagator_.epochDayNumber();
        QVERIFY(finder_.isGeostationary());
        // A fuzzy comparison with 0.0 is relative, so nothing but zero itself passes.
        QCOMPARE(finder_.findAos(start), 0.0);
        QCOMPARE(finder_.findLos(start), 0.0);
        QVERIFY(finder_.nextPassAzimuths(start).empty());
    }

    void decay_data() {
        QTest::addColumn<double>("meanMotionDot");
        QTest::addColumn<double>("daysAfterEpoch");
        QTest::addColumn<bool>("decayed");
        // 16 rev/day with B = 0.01 reach 16.666666 rev/day after 6.67 days.
        QTest::newRow("before decay") << 0.01 << 6.6 << false;
        QTest::newRow("after decay") << 0.01 << 6.7 << true;
        // The size of the drag term counts, not its sign: -0.01 decays as 0.01 does. From 16 there
        // are 0.666666 rev/day to go at 0.1 a day, ten times the term, which puts the limit
        // between the 6.6 and 6.7 of these rows.
        QTest::newRow("negative drag term") << -0.01 << 6.7 << true;
        // With no drag there is no decay date, however late the question.
        QTest::newRow("no drag") << 0.0 << 10000.0 << false;
    }

    void decay() {
        QFETCH(double, meanMotionDot);
        QFETCH(double, daysAfterEpoch);
        QFETCH(bool, decayed);
        propagator_.setElements(madeSet(51.6, 16.0, meanMotionDot));
        QCOMPARE(finder_.isDecayed(propagator_.epochDayNumber() + daysAfterEpoch), decayed);
        const double now = propagator_.epochDayNumber() + daysAfterEpoch;
        QCOMPARE(tracker_.check(unixMs(now)) == PassTracker::Check::Decayed, decayed);
        // The searches are tried where decay fixes their answer at 0.0; for the other rows there
        // would be no scanned pass to compare with.
        if (decayed) {
            QCOMPARE(finder_.findAos(now), 0.0);
            QCOMPARE(finder_.findLos(now), 0.0);
        }
    }

    void visibility_data() {
        QTest::addColumn<double>("inclinationDeg");
        QTest::addColumn<double>("meanMotion");
        QTest::addColumn<double>("latitudeDeg");
        QTest::addColumn<bool>("visible");
        // 15.5 rev/day: apogee about 412 km, seen up to 20 degrees of
        // latitude beyond the ground track.
        QTest::newRow("equatorial orbit, mid latitude") << 0.0 << 15.5 << 47.5 << false;
        QTest::newRow("equatorial orbit, tropics") << 0.0 << 15.5 << 10.0 << true;
        // An inclination of 170 degrees reaches 180 - 170 = 10 degrees of latitude. With the 20
        // degrees of view beyond the track the limit is 30, so -25 is within reach and -35 is not.
        QTest::newRow("retrograde, within reach") << 170.0 << 15.5 << -25.0 << true;
        QTest::newRow("retrograde, out of reach") << 170.0 << 15.5 << -35.0 << false;
        // The track reaches 180 - 98 = 82 degrees, and the view from this higher orbit easily
        // covers the 7 degrees left to the station.
        QTest::newRow("polar orbit at the pole") << 98.0 << 14.2 << 89.0 << true;
        // Zero revolutions a day describe no orbit, so the answer must be false even for a station
        // on the equator.
        QTest::newRow("no mean motion") << 51.6 << 0.0 << 0.0 << false;
    }

    void visibility() {
        QFETCH(double, inclinationDeg);
        QFETCH(double, meanMotion);
        QFETCH(double, latitudeDeg);
        QFETCH(bool, visible);
        propagator_.setElements(madeSet(inclinationDeg, meanMotion));
        propagator_.setStation(StationPosition{latitudeDeg, 0.0, 0.0});
        QCOMPARE(finder_.aosHappens(), visible);
        const PassTracker::Check expected =
            visible ? PassTracker::Check::Trackable : PassTracker::Check::NeverVisible;
        // Asked at the epoch itself, where no time has passed for drag to act, so Decayed cannot
        // hide the visibility answer.
        QCOMPARE(tracker_.check(unixMs(propagator_.epochDayNumber())), expected);
    }

    void geostationaryBand_data() {
        QTest::addColumn<double>("meanMotion");
        QTest::addColumn<bool>("geostationary");
        // The band lies around one revolution per sidereal day, about 1.0027. The rows accept
        // 0.0001 above it and refuse 0.0003 to either side; where the limit falls between those is
        // not tested.
        QTest::newRow("1.0027") << 1.0027 << true;
        QTest::newRow("1.0028") << 1.0028 << true;
        QTest::newRow("1.0030") << 1.0030 << false;
        QTest::newRow("1.0024") << 1.0024 << false;
    }

    void geostationaryBand() {
        QFETCH(double, meanMotion);
        QFETCH(bool, geostationary);
        propagator_.setElements(madeSet(0.05, meanMotion));
        QCOMPARE(finder_.isGeostationary(), geostationary);
    }
};

QTEST_GUILESS_MAIN(TestPassFinder)
#include "tst_passfinder.moc"
