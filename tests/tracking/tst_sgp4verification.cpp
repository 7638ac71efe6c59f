/*
 * Checks the SGP4 propagator against a published reference run. The case file yields pairs of
 * element lines with their time spans, the reference output yields blocks of states, and the two
 * are matched purely by their order. For each case the test rebuilds the reference's time grid,
 * propagates to the times listed and compares position and velocity; where the reference breaks
 * off early, the next grid time must give the expected error. The largest deviations are gathered
 * over the cases and printed at the end.
 */
#include "tracking/GravityModel.h"
#include "tracking/Sgp4.h"
#include "tracking/TwoLineElements.h"

#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <cmath>

namespace {

struct VerificationCase {
    std::string line1;
    std::string line2;
    double startMin = 0.0;
    double stopMin = 0.0;
    double stepMin = 0.0;
};

// One line of the reference output: minutes since epoch, position (km) and
// velocity (km/s).
struct ReferenceState {
    double tMin;
    double value[6];
};

QString dataPath(const char* name) {
    return QStringLiteral(TIDEWATCH_TEST_DATA "/") + QLatin1String(name);
}

QStringList readLines(const char* name) {
    QFile file(dataPath(name));
    // An unreadable file gives an empty list, which then shows up as a wrong count in
    // initTestCase().
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QTextStream(&file).readAll().split(QLatin1Char('\n'));
}

// Each line 2 of the verification file continues past column 69 with the
// start, stop and step of its run in minutes.
QVector<VerificationCase> readCases() {
    QVector<VerificationCase> cases;
    QString line1;
    for (const QString& line : readLines("SGP4-VER.TLE")) {
        if (line.startsWith(QLatin1String("1 "))) {
            line1 = line;
        } else if (line.startsWith(QLatin1String("2 "))) {
            const QStringList run = line.mid(69).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            cases.append({line1.left(69).toStdString(), line.left(69).toStdString(), run.value(0).toDouble(),
                          run.value(1).toDouble(), run.value(2).toDouble()});
        }
    }
    return cases;
}

QVector<QVector<ReferenceState>> readReference() {
    QVector<QVector<ReferenceState>> blocks;
    for (const QString& line : readLines("tcppver.out")) {
        // A line ending in " xx" opens the block of the next case; the states that follow belong
        // to it.
        if (line.endsWith(QLatin1String(" xx"))) {
            blocks.append(QVector<ReferenceState>());
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A state needs a time and six components. Further columns are ignored, as are short lines
        // and lines before the first block.
        if (fields.size() < 7 || blocks.isEmpty()) {
            continue;
        }
        ReferenceState state{fields[0].toDouble(), {}};
        for (int i = 0; i < 6; ++i) {
            state.value[i] = fields[i + 1].toDouble();
        }
        blocks.last().append(state);
    }
    return blocks;
}

// The reference run's times: epoch first, then start, start + step, ...
// below stop, then stop itself.
QVector<double> timeGrid(const VerificationCase& c) {
    QVector<double> grid{0.0};
    double t = c.startMin;
    for (; t < c.stopMin; t += c.stepMin) {
        // The epoch already heads the grid, so t = 0 is left out when the run starts there. A run
        // that starts elsewhere and passes through 0 lists it again: start -10, stop 10, step 5
        // gives 0, -10, -5, 0, 5, 10.
        if (t != 0.0 || c.startMin != 0.0) {
            grid.append(t);
        }
    }
    // Adding up steps can end a hair below stop. The tolerance keeps such a time from being
    // followed by a near copy of itself.
    if (std::fabs(grid.last() - c.stopMin) > 1.0e-9) {
        grid.append(c.stopMin);
    }
    return grid;
}

} // namespace

class TestSgp4Verification : public QObject {
    Q_OBJECT

private:
    QVector<VerificationCase> cases_;
    QVector<QVector<ReferenceState>> reference_;
    // Qt Test runs the data rows on one object, so these maxima carry over from row to row.
    double largestPositionErrorKm_ = 0.0;
    double largestVelocityErrorKmPerS_ = 0.0;

private slots:
    void initTestCase() {
        cases_ = readCases();
        reference_ = readReference();
        // Cases and blocks are paired by index, so a missing entry in either file would shift the
        // pairs after it. A failure here also keeps the other tests from running.
        QCOMPARE(cases_.size(), 33);
        QCOMPARE(reference_.size(), 33);
    }

    void reproducesReference_data() {
        QTest::addColumn<int>("index");
        // The published run stops at the first time a case cannot be
        // propagated; 0 means it runs to the end.
        QTest::addColumn<int>("error");
        const QMap<QString, int> errors{{"22312", 1}, {"28350", 1}, {"28872", 6},   {"29141", 6},
                                        {"33333", 4}, {"33334", 3}, {"20413 #2", 6}};
        QSet<QString> seen;
        for (int i = 0; i < cases_.size(); ++i) {
            QString name =
                QString::fromStdString(cases_[i].line1.substr(2, 5)).remove(QRegularExpression("^0+"));
            // Row names must differ for the error lookup: the second case of satellite 20413 is
            // found as "20413 #2", while its first one has no entry and so expects 0.
            if (seen.contains(name)) {
                name += QLatin1String(" #2");
            }
            seen.insert(name);
            QTest::newRow(qPrintable(name)) << i << errors.value(name, 0);
        }
    }

    void reproducesReference() {
        QFETCH(int, index);
        QFETCH(int, error);
        const VerificationCase& c = cases_[index];
        Sgp4 model;
        const Sgp4Error initError =
            model.init(TwoLineElements::parse(c.line1, c.line2), GravityModel::wgs72());
        if (initError != Sgp4Error::None) {
            // The published block then holds only a stale epoch line.
            QCOMPARE(static_cast<int>(initError), error);
            return;
        }
        const QVector<double> grid = timeGrid(c);
        const QVector<ReferenceState>& expected = reference_[index];
        QVERIFY(expected.size() <= grid.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(expected[i].tMin, grid[i]);
            Sgp4State state{};
            QCOMPARE(model.propagate(grid[i], state), Sgp4Error::None);
            double dr2 = 0.0;
            double dv2 = 0.0;
            for (int k = 0; k < 3; ++k) {
                dr2 += std::pow(state.positionKm[k] - expected[i].value[k], 2);
                dv2 += std::pow(state.velocityKmPerS[k] - expected[i].value[k + 3], 2);
            }
            // The maxima are updated before the checks, so a deviation that fails its row still
            // counts in the final report.
            largestPositionErrorKm_ = std::max(largestPositionErrorKm_, std::sqrt(dr2));
            largestVelocityErrorKmPerS_ = std::max(largestVelocityErrorKmPerS_, std::sqrt(dv2));
            // 1e-6 km is 1 mm; the velocity bound below is likewise 1 mm/s.
            QVERIFY2(
                std::sqrt(dr2) < 1.0e-6,
                qPrintable(
                    QStringLiteral("t = %1 min: position off by %2 km").arg(grid[i]).arg(std::sqrt(dr2))));
            QVERIFY2(
                std::sqrt(dv2) < 1.0e-6,
                qPrintable(
                    QStringLiteral("t = %1 min: velocity off by %2 km/s").arg(grid[i]).arg(std::sqrt(dv2))));
        }
        if (error == 0) {
            QCOMPARE(expected.size(), grid.size());
            return;
        }
        // With 3 published states, grid[3] is the first time the reference could not reach. The
        // block has to be shorter than the grid for that entry to exist.
        QVERIFY(expected.size() < grid.size());
        Sgp4State state{};
        QCOMPARE(static_cast<int>(model.propagate(grid[expected.size()], state)), error);
    }

    // A half-day orbit of high eccentricity is in resonance, integrated in
    // 720-minute steps out from the epoch: a time further than a century is
    // refused instead of stepping for ever (an epoch day of 1e300 once made
    // it step for 10^303 minutes).
    void resonanceIntegrationIsBounded() {
        const std::string molniya1 = "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813";
        const std::string molniya2 = "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656";
        Sgp4 model;
        QCOMPARE(int(model.init(TwoLineElements::parse(molniya1, molniya2), GravityModel::wgs72())),
                 int(Sgp4Error::None));
        Sgp4State state{};
        QCOMPARE(int(model.propagate(1440.0, state)), int(Sgp4Error::None));
        // Both directions are tried, and NaN too: it compares false with any limit, so a plain
        // "greater than" test would let it through.
        for (const double tMin : {2.0 * DeepSpace::kMaxIntegrationMin, -2.0 * DeepSpace::kMaxIntegrationMin,
                                  -1.0e303, std::nan("")}) {
            QCOMPARE(int(model.propagate(tMin, state)), int(Sgp4Error::BeyondIntegrationSpan));
        }
        // A refused time must leave the model usable: the time that worked before works again.
        QCOMPARE(int(model.propagate(1440.0, state)), int(Sgp4Error::None));
    }

    void cleanupTestCase() {
        // Kilometres times 1e6 are millimetres.
        qInfo("largest deviation: %.3g mm in position, %.3g mm/s in velocity",
              largestPositionErrorKm_ * 1.0e6, largestVelocityErrorKmPerS_ * 1.0e6);
    }
};

QTEST_GUILESS_MAIN(TestSgp4Verification)
#include "tst_sgp4verification.moc"
