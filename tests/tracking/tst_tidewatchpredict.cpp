/*
 * Runs the command-line predictor as a child process and checks its exit status, standard output
 * and standard error. Positions and passes are compared with the Propagator class, given the same
 * element file and station, so the tool is held to the library rather than to stored tables; the
 * table and time-zone tests compare fixed text instead. predict() starts the tool and jsonLines()
 * turns its output into rows. load() has to run before elevationAt() or any direct use of the
 * shared propagator.
 */
#include "tracking/DayNumber.h"
#include "tracking/DopplerShift.h"
#include "tracking/Propagator.h"
#include "tracking/TleFile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cmath>

namespace {

// kStation below uses this string, so it has to stay first: globals of one file are initialised in
// the order they are written.
const QString kSample = QStringLiteral(TIDEWATCH_TEST_DATA "/active-sample.txt");
// The default station, 47.48675 N 19.04804 E, as users write it.
const QStringList kStation{"--tle", kSample, "--lat", "47.48675", "--lon", "19.04804", "--alt", "275"};

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run predict(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TIDEWATCH_PREDICT), arguments);
    process.waitForFinished(60000);
    // A crash becomes -1, which matches none of the statuses 0, 1 and 2 that the tests expect.
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               process.readAllStandardOutput(), process.readAllStandardError()};
}

QList<QJsonObject> jsonLines(const QByteArray& out) {
    QList<QJsonObject> rows;
    for (const QByteArray& line : out.split('\n')) {
        // The line end after the last row leaves an empty piece, which is no row. A line that is
        // not JSON still counts as a row, an empty object whose fields read as 0 or empty text.
        if (!line.isEmpty()) {
            rows << QJsonDocument::fromJson(line).object();
        }
    }
    return rows;
}

// Takes the zone from the text itself: a trailing Z makes Qt read it as UTC, so the result does
// not depend on the machine's own time zone.
double dayNumber(const QString& isoTime) {
    return DayNumber::fromUnixMs(QDateTime::fromString(isoTime, Qt::ISODate).toMSecsSinceEpoch());
}

} // namespace

class TestTidewatchPredict : public QObject {
    Q_OBJECT

private:
    Propagator propagator_;

    // Gives the propagator what the tool gets on its command line. The default StationPosition has
    // to be the place named in kStation, or the two sides would be computed for different sites.
    void load(long satId) {
        ElementSet elements;
        QVERIFY(TleFile::load(kSample, satId, elements));
        propagator_.setElements(elements);
        propagator_.setStation(StationPosition{});
    }

    // Leaves the shared propagator at this day, so whoever needs another quantity for another time
    // must call calculate() again first.
    double elevationAt(double day) {
        propagator_.calculate(day);
        return propagator_.position().elevationDeg;
    }

private slots:
    void positionsAgreeWithThePropagator() {
        const Run run = predict(kStation + QStringList{"--sat", "25544", "--from", "2020-01-25T15:01:00Z",
                                                       "--to", "2020-01-25T15:03:00Z", "--step", "30",
                                                       "--base-hz", "145800000", "--format", "jsonl"});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> rows = jsonLines(run.out);
        // Both ends of the range are included: 120 s in steps of 30 s make 4 intervals and 5 rows.
        QCOMPARE(rows.size(), 5);
        load(25544);
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject& row = rows[i];
            // Two rows fall in each minute. For i = 3 the minute is 1 + 3 / 2 = 2 and the odd
            // index gives 30 seconds, so the row reads 15:02:30Z.
            QCOMPARE(row.value("time").toString(),
                     QStringLiteral("2020-01-25T15:0%1:%2Z").arg(1 + i / 2).arg(i % 2 ? "30" : "00"));
            propagator_.calculate(dayNumber(row.value("time").toString()));
            const Propagator::Position& p = propagator_.position();
            // The tool steps in days, the test reads whole seconds back.
            QVERIFY(std::fabs(row.value("azimuth").toDouble() - p.azimuthDeg) < 1e-4);
            QVERIFY(std::fabs(row.value("elevation").toDouble() - p.elevationDeg) < 1e-4);
            QVERIFY(std::fabs(row.value("range_rate_km_s").toDouble() - p.rangeRateKmPerS) < 1e-6);
            // A range rate off by 1e-6 km/s moves 145.8 MHz by about 0.0005 Hz, so the bounds of
            // 0.001 Hz are in keeping with the one on range rate.
            const DopplerShift doppler = DopplerShift::at(p.rangeRateKmPerS, 145800000.0);
            QVERIFY(std::fabs(row.value("doppler100_hz").toDouble() - doppler.doppler100Hz) < 1e-3);
            QVERIFY(std::fabs(row.value("downlink_hz").toDouble() - doppler.downlinkHz) < 1e-3);
        }
    }

    // Passes of a low and of a half-day orbit against the elevation seen
    // every few seconds.
    void passesAgreeWithThePropagator_data() {
        QTest::addColumn<int>("satId");
        QTest::addColumn<QString>("from");
        QTest::addColumn<double>("stepS");
        QTest::newRow("ISS") << 25544 << "2020-01-25T14:50:00Z" << 2.0;
        QTest::newRow("NAVSTAR 36") << 23027 << "2020-01-25T03:00:00Z" << 20.0;
    }

    void passesAgreeWithThePropagator() {
        QFETCH(int, satId);
        QFETCH(QString, from);
        QFETCH(double, stepS);
        const Run run = predict(kStation + QStringList{"--sat", QString::number(satId), "--passes", "3",
                                                       "--at", from, "--format", "jsonl"});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> passes = jsonLines(run.out);
        QCOMPARE(passes.size(), 3);
        load(satId);
        // Day numbers count in days, hence the division by 86400. The tolerance is one step plus 2
        // s: 4 s for the ISS row and 22 s for NAVSTAR 36. It has to cover the rounding of the
        // printed times to whole seconds.
        const double step = stepS / 86400.0;
        const double tolerance = step + 2.0 / 86400.0;
        // Starting at the time asked makes the first pass rise after it; carrying each LOS forward
        // makes the passes come in order without overlapping.
        double previousLos = dayNumber(from);
        for (const QJsonObject& pass : passes) {
            const double aos = dayNumber(pass.value("aos").toString());
            const double los = dayNumber(pass.value("los").toString());
            const double top = dayNumber(pass.value("max_time").toString());
            QVERIFY(previousLos < aos && aos < top && top < los);
            previousLos = los;
            // Below the horizon just outside, above it just inside.
            QVERIFY(elevationAt(aos - tolerance) < 0.0 && elevationAt(aos + tolerance) > 0.0);
            // The signs are the other way round than at AOS: the satellite is still up shortly
            // before LOS and down shortly after it.
            QVERIFY(elevationAt(los - tolerance) > 0.0 && elevationAt(los + tolerance) < 0.0);
            double highest = -90.0;
            for (double t = aos; t < los; t += step) {
                highest = std::max(highest, elevationAt(t));
            }
            const double maxElevation = pass.value("max_elevation").toDouble();
            // Sampling can miss the peak between two steps but cannot exceed it. The reported
            // maximum may therefore lie up to half a degree above the highest sample, but below it
            // by no more than rounding.
            QVERIFY(maxElevation >= highest - 1e-6 && maxElevation < highest + 0.5);
            // Elevation hardly changes around its maximum, so rounding the time to a whole second
            // costs less than 0.01 degrees.
            QVERIFY(std::fabs(elevationAt(top) - maxElevation) < 0.01);
            // The propagator still stands at the time of the maximum and has to be moved back to
            // AOS before its azimuth is read.
            propagator_.calculate(aos);
            // The remainder takes the short way round north: 359.8 against 0.3 differs by 359.5,
            // which becomes -0.5 and passes.
            QVERIFY(std::fabs(std::remainder(
                        pass.value("aos_azimuth").toDouble() - propagator_.position().azimuthDeg, 360.0)) <
                    1.0);
        }
    }

    void textTables() {
        const Run positions =
            predict(kStation + QStringList{"--sat", "25544", "--at", "2020-01-25T15:05:00Z"});
        QCOMPARE(positions.exitCode, 0);
        // Trimming removes the last line end, which would otherwise count as one more line. What
        // remains is the heading and one row.
        const QList<QByteArray> lines = positions.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("time") && lines[0].contains("downlink_hz"));
        QVERIFY(lines[1].startsWith("2020-01-25T15:05:00Z"));
        const Run passes = predict(
            kStation + QStringList{"--sat", "25544", "--passes", "2", "--at", "2020-01-25T14:50:00Z"});
        QCOMPARE(passes.exitCode, 0);
        const QList<QByteArray> passLines = passes.out.trimmed().split('\n');
        QCOMPARE(passLines.size(), 3);
        // simplified() reduces the column padding to single spaces, so the test fixes the words
        // and their order but not the column widths.
        QCOMPARE(passLines[0].simplified(), QByteArray("AOS az maximum el LOS az duration"));
        // AOS, its azimuth, the maximum's time and elevation, LOS, its azimuth, the duration.
        QCOMPARE(passLines[1].simplified(), QByteArray("2020-01-25T15:01:17Z 194.6 2020-01-25T15:05:58Z 14.3 "
                                                       "2020-01-25T15:10:39Z 75.7 9:22"));
    }

    // --local writes the zone's own time with its offset, in tables and JSON alike.
    void localTimes() {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The zone is set for the child alone, which is why this test starts the process itself
        // instead of calling predict(). The arguments also cover the form with an equals sign, as
        // in --at=.
        environment.insert("TZ", "America/New_York");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TIDEWATCH_PREDICT),
                      kStation + QStringList{"--sat", "25544", "--passes", "1", "--at=2020-01-25T14:50:00Z",
                                             "--local", "--format=jsonl"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QList<QJsonObject> passes = jsonLines(process.readAllStandardOutput());
        QCOMPARE(passes.size(), 1);
        // The same pass as the first one in textTables(): 15:01:17Z is 10:01:17 five hours behind
        // UTC, and its duration of 9:22 is 9 * 60 + 22 = 562 s.
        QCOMPARE(passes[0].value("aos").toString(), QStringLiteral("2020-01-25T10:01:17-05:00"));
        QCOMPARE(passes[0].value("duration_s").toDouble(), 562.0);
    }

    // Whole seconds are rounded to the nearest, also before 1970, where
    // rounding toward zero once printed every time a second late.
    void timesBefore1970() {
        // The range runs from -2 s to +1 s around the Unix epoch. A time computed as -1.99999 s
        // would be cut to -1, a second late, where rounding to the nearest gives -2.
        const Run run =
            predict(kStation + QStringList{"--sat", "41866", "--from", "1969-12-31T23:59:58Z", "--to",
                                           "1970-01-01T00:00:01Z", "--step", "1", "--format", "jsonl"});
        QStringList times;
        for (const QJsonObject& row : jsonLines(run.out))
            times << row.value("time").toString();
        QCOMPARE(times, (QStringList{"1969-12-31T23:59:58Z", "1969-12-31T23:59:59Z", "1970-01-01T00:00:00Z",
                                     "1970-01-01T00:00:01Z"}));
    }

    // Elements more than 14 days older than the time asked are named stale;
    // "now" is years after the sample's epoch.
    void warnsOfStaleElements() {
        const Run now = predict(kStation + QStringList{"--sat", "25544", "--at", "now"});
        // Stale elements bring a warning on standard error; the positions are still printed and
        // the status stays 0.
        QCOMPARE(now.exitCode, 0);
        QVERIFY2(now.err.startsWith("tidewatch-predict: warning: the element set of satellite 25544 is ") &&
                     now.err.contains("days older than the time asked") &&
                     now.err.contains("fetch fresh elements"),
                 now.err.constData());
        const QDateTime today = QDateTime::currentDateTimeUtc();
        QVERIFY(now.out.contains(today.toString("yyyy-MM-dd").toLatin1()) ||
                now.out.contains(today.addSecs(1).toString("yyyy-MM-dd").toLatin1()));
        // A time close to the epoch of the elements must leave standard error entirely empty.
        const Run fresh = predict(kStation + QStringList{"--sat", "25544", "--at", "2020-01-25T15:05:00Z"});
        QVERIFY(fresh.err.isEmpty());
    }

    // Nothing to compute: exit status 1 and a hint at the likely causes.
    void geostationarySatelliteHasNoPasses() {
        const Run run = predict(
            kStation + QStringList{"--sat", "41866", "--passes", "2", "--at", "2020-01-25T00:00:00Z"});
        // Status 1 means that the request was valid but had no result; refused input gives 2.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("tidewatch-predict: 0 of 2 passes found: the satellite never rises") &&
                     run.err.contains("check --lat, --lon and the element set"),
                 run.err.constData());
    }

    void help() {
        const Run run = predict({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: tidewatch-predict [options]"));
        for (const char* option : {"--passes <N>", "--format", "--local", "--at <time>", "--version"})
            QVERIFY(run.out.contains(option));
        // The usage line gives the bare program name, so the path the tool was started with must
        // not appear in the text.
        QVERIFY(!run.out.contains(TIDEWATCH_PREDICT));
    }

    void namesTheMissingElementFile() {
        const Run run = predict({"--tle", "/nonexistent/elements.txt", "--sat", "25544", "--lat", "0",
                                 "--lon", "0", "--at", "now"});
        QCOMPARE(run.exitCode, 2);
        // The whole of standard error is compared, so a second message or a different wording
        // fails.
        QCOMPARE(run.err,
                 QByteArray("tidewatch-predict: the element file /nonexistent/elements.txt is missing\n"));
    }

    void refusesBadInput_data() {
        QTest::addColumn<QStringList>("arguments");
        // A complete station, element file and satellite, so the rows that extend it are not
        // refused for lacking one of these.
        const QStringList iss = kStation + QStringList{"--sat", "25544"};
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("no element file")
            << QStringList{"--sat", "25544", "--lat", "0", "--lon", "0", "--at", "2020-01-25T00:00:00Z"};
        QTest::newRow("missing element file")
            << QStringList{"--tle", "/nonexistent/elements.txt", "--sat", "25544", "--lat", "0", "--lon", "0",
                           "--at",  "2020-01-25T00:00:00Z"};
        QTest::newRow("satellite not in file")
            << kStation + QStringList{"--sat", "11111", "--at", "2020-01-25T00:00:00Z"};
        QTest::newRow("catalogue number too large")
            << kStation + QStringList{"--sat", "340000", "--at", "2020-01-25T00:00:00Z"};
        QTest::newRow("latitude 91") << QStringList{
            "--tle", kSample, "--sat", "25544", "--lat", "91", "--lon", "0", "--at", "2020-01-25T00:00:00Z"};
        QTest::newRow("longitude not a number")
            << QStringList{"--tle", kSample, "--sat", "25544", "--lat",
                           "0",     "--lon", "east",  "--at",  "2020-01-25T00:00:00Z"};
        QTest::newRow("no time") << iss;
        QTest::newRow("bad time") << iss + QStringList{"--at", "yesterday"};
        QTest::newRow("step 0") << iss + QStringList{"--from", "2020-01-25T00:00:00Z",
                                                     "--to",   "2020-01-25T01:00:00Z",
                                                     "--step", "0"};
        QTest::newRow("range backwards")
            << iss + QStringList{"--from", "2020-01-25T01:00:00Z", "--to", "2020-01-25T00:00:00Z", "--step",
                                 "10"};
        QTest::newRow("range without step")
            << iss + QStringList{"--from", "2020-01-25T00:00:00Z", "--to", "2020-01-25T01:00:00Z"};
        // Well formed, but ten years in steps of 1 s would be about 316 million rows. It must be
        // refused before the first one is written.
        QTest::newRow("endless range")
            << iss + QStringList{"--from", "2020-01-25T00:00:00Z", "--to", "2030-01-25T00:00:00Z", "--step",
                                 "1"};
        QTest::newRow("no passes") << iss + QStringList{"--passes", "0"};
        // Each request has its arguments, but passes and a range of positions cannot be asked for
        // in one run.
        QTest::newRow("passes and range") << iss + QStringList{"--passes", "2",
                                                               "--from",   "2020-01-25T00:00:00Z",
                                                               "--to",     "2020-01-25T01:00:00Z",
                                                               "--step",   "10"};
        QTest::newRow("unknown format")
            << iss + QStringList{"--at", "2020-01-25T00:00:00Z", "--format", "xml"};
        QTest::newRow("unknown option") << iss + QStringList{"--at", "2020-01-25T00:00:00Z", "--verbose"};
        QTest::newRow("option without value") << iss + QStringList{"--at"};
        // A repeated option is an error; neither of the two values quietly wins.
        QTest::newRow("option twice")
            << iss + QStringList{"--at", "2020-01-25T00:00:00Z", "--at", "2020-01-26T00:00:00Z"};
        QTest::newRow("negative base frequency")
            << iss + QStringList{"--at", "2020-01-25T00:00:00Z", "--base-hz", "-5"};
    }

    void refusesBadInput() {
        QFETCH(QStringList, arguments);
        const Run run = predict(arguments);
        QCOMPARE(run.exitCode, 2);
        // Nothing may reach standard output, so a program reading it cannot take part of a refused
        // run for a result.
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("tidewatch-predict: "));
    }
};

QTEST_GUILESS_MAIN(TestTidewatchPredict)
#include "tst_tidewatchpredict.moc"
