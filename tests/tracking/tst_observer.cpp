/*
 * Checks look angles, range rate and geodetic altitude against geometry worked out independently
 * in the tests. initTestCase propagates one element set to ten minutes after its epoch, and the
 * zenith and azimuth tests place stations around the point under that shared state. The range rate
 * test propagates a model of its own around the same moment, and the altitude test needs no
 * satellite at all.
 */
#include "tracking/DayNumber.h"
#include "tracking/Observer.h"
#include "tracking/Sgp4.h"
#include "tracking/SiderealTime.h"
#include "tracking/TwoLineElements.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees in a radian: multiply to get degrees, divide to get radians.
constexpr double kDeg = 180.0 / kPi;
const std::string kIss1 = "1 25544U 98067A   20025.38759032 -.00046118  00000-0 -83050-3 0  9997";
const std::string kIss2 = "2 25544  51.6477 339.9669 0005669 191.0731 315.2829 15.49096837209727";
// The ellipsoid on which geodeticAltitude builds its points. That test allows 1e-6 km, so these
// values have to agree with the ones Observer uses.
constexpr double kEquatorialRadiusKm = 6378.137;
constexpr double kFlattening = 3.35281066474748e-3;

// The angle from a to b, -180 to 180 degrees.
double angleBetween(double aDeg, double bDeg) {
    // The remainder takes the short way round: from 359 to 1 it gives 2, not -358.
    return std::remainder(bDeg - aDeg, 360.0);
}

} // namespace

class TestObserver : public QObject {
    Q_OBJECT

private:
    // Must stay declared before julianDate_, whose initialiser reads the epoch from it; members
    // are initialised in declaration order.
    ElementSet iss_ = TwoLineElements::parse(kIss1, kIss2);
    Sgp4 model_;
    // Ten minutes after the element set's epoch.
    double julianDate_ = iss_.epochJulianDate() + 10.0 / 1440.0;
    // Filled by initTestCase, which Qt Test runs before the test functions.
    Sgp4State state_{};

    // The point under the satellite: geocentric latitude, east longitude.
    void subSatellitePoint(double& latitudeDeg, double& eastLongitudeDeg) const {
        const double* r = state_.positionKm;
        latitudeDeg = std::atan2(r[2], std::hypot(r[0], r[1])) * kDeg;
        // The satellite's angle in the inertial x-y plane less Greenwich's sidereal angle is its
        // longitude east. With 10 and 350 degrees the difference is -340, which the remainder
        // turns into 20 east.
        eastLongitudeDeg = std::remainder(
            (std::atan2(r[1], r[0]) - SiderealTime::greenwichMeanRad(julianDate_)) * kDeg, 360.0);
    }

    // Takes longitude east like the rest of the tests and turns the sign here, because
    // StationPosition counts west.
    Observer::Look lookFrom(double latitudeDeg, double eastLongitudeDeg) const {
        Observer observer;
        observer.setStation(StationPosition{latitudeDeg, -eastLongitudeDeg, 100.0});
        return observer.look(state_, julianDate_);
    }

private slots:
    void initTestCase() {
        QCOMPARE(model_.init(iss_, GravityModel::tracking()), Sgp4Error::None);
        // Minutes since the epoch: the same moment as julianDate_, which adds 10 / 1440 of a day.
        // Change both together, or the Earth's rotation no longer fits the satellite's position.
        QCOMPARE(model_.propagate(10.0, state_), Sgp4Error::None);
    }

    // The station's longitude counts west: the satellite stands at the
    // zenith of the point under it only with the sign turned.
    void satelliteOverheadIsAtTheZenith() {
        double latitude = 0.0;
        double eastLongitude = 0.0;
        subSatellitePoint(latitude, eastLongitude);
        // Geocentric and geodetic latitude differ by up to 0.2 degrees.
        QVERIFY(lookFrom(latitude, eastLongitude).elevationDeg > 89.0);
        // The mirrored longitude is a distant place only while the satellite is well away from 0
        // and 180 degrees, so another element set or time may need another check.
        QVERIFY(lookFrom(latitude, -eastLongitude).elevationDeg < 0.0);
    }

    void azimuthPointsTowardsTheSatellite_data() {
        QTest::addColumn<double>("northOffsetDeg");
        QTest::addColumn<double>("eastOffsetDeg");
        QTest::addColumn<double>("azimuthDeg");
        // Offsets are those of the station from the point under the satellite, so the azimuth
        // points the opposite way: 3 degrees south of it, the station looks north.
        QTest::newRow("station south of it") << -3.0 << 0.0 << 0.0;
        QTest::newRow("station north of it") << 3.0 << 0.0 << 180.0;
        QTest::newRow("station west of it") << 0.0 << -3.0 << 90.0;
        QTest::newRow("station east of it") << 0.0 << 3.0 << 270.0;
    }

    void azimuthPointsTowardsTheSatellite() {
        QFETCH(double, northOffsetDeg);
        QFETCH(double, eastOffsetDeg);
        QFETCH(double, azimuthDeg);
        double latitude = 0.0;
        double eastLongitude = 0.0;
        subSatellitePoint(latitude, eastLongitude);
        const Observer::Look look = lookFrom(latitude + northOffsetDeg, eastLongitude + eastOffsetDeg);
        // Compared as an angle, so that 359 counts as one degree from north. The 5 degrees leave
        // room for the satellite not being exactly along the meridian or parallel.
        QVERIFY2(std::fabs(angleBetween(look.azimuthDeg, azimuthDeg)) < 5.0,
                 qPrintable(QString::number(look.azimuthDeg)));
        QVERIFY(look.azimuthDeg >= 0.0 && look.azimuthDeg < 360.0);
        // Three degrees of latitude are about 330 km on the ground, so a low satellite stands high
        // but clearly off the zenith.
        QVERIFY(look.elevationDeg > 20.0 && look.elevationDeg < 89.0);
    }

    // Range rate is the change of the range, station rotation included.
    void rangeRateIsTheDerivativeOfRange_data() {
        QTest::addColumn<double>("latitudeDeg");
        QTest::addColumn<double>("eastLongitudeDeg");
        // The stations lie far apart in latitude, so the Earth's rotation carries them at
        // different speeds. Elevation is not checked, and the satellite may be below the horizon.
        QTest::newRow("Budapest") << 47.48675 << 19.04804;
        QTest::newRow("equator") << 0.0 << -60.0;
        QTest::newRow("far south") << -70.0 << 150.0;
    }

    void rangeRateIsTheDerivativeOfRange() {
        QFETCH(double, latitudeDeg);
        QFETCH(double, eastLongitudeDeg);
        Observer observer;
        observer.setStation(StationPosition{latitudeDeg, -eastLongitudeDeg, 300.0});
        Sgp4 model;
        model.init(iss_, GravityModel::tracking());
        const double halfStepS = 0.5;
        Sgp4State before{};
        Sgp4State at{};
        Sgp4State after{};
        // propagate() counts in minutes, so half a second is 0.5 / 60.
        model.propagate(10.0 - halfStepS / 60.0, before);
        model.propagate(10.0, at);
        model.propagate(10.0 + halfStepS / 60.0, after);
        // The same half second in days. The Julian date has to move with the satellite, otherwise
        // the station would stand still and its rotation would be missing from the difference.
        const double dayFraction = halfStepS / 86400.0;
        const double rangeBefore = observer.look(before, julianDate_ - dayFraction).rangeKm;
        const double rangeAfter = observer.look(after, julianDate_ + dayFraction).rangeKm;
        const double rangeRate = observer.look(at, julianDate_).rangeRateKmPerS;
        // A central difference over one second: the range's curvature cancels out, which leaves an
        // error far below the tolerance.
        const double difference = (rangeAfter - rangeBefore) / (2.0 * halfStepS);
        QVERIFY2(std::fabs(difference - rangeRate) < 1.0e-4,
                 qPrintable(QStringLiteral("%1 vs %2 km/s").arg(difference).arg(rangeRate)));
    }

    void geodeticAltitude_data() {
        QTest::addColumn<double>("latitudeDeg");
        QTest::addColumn<double>("heightKm");
        QTest::newRow("equator") << 0.0 << 400.0;
        QTest::newRow("45 degrees") << 45.0 << 1000.0;
        QTest::newRow("-60 degrees") << -60.0 << 35786.0;
        QTest::newRow("north pole") << 90.0 << 400.0;
        QTest::newRow("below the surface") << 30.0 << -10.0;
    }

    void geodeticAltitude() {
        QFETCH(double, latitudeDeg);
        QFETCH(double, heightKm);
        // A point at geodetic latitude phi and height h on the ellipsoid:
        // N = R / sqrt(1 - e^2 sin^2 phi), (N + h) cos phi, (N (1 - e^2) + h) sin phi.
        const double e2 = kFlattening * (2.0 - kFlattening);
        const double phi = latitudeDeg / kDeg;
        const double n = kEquatorialRadiusKm / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
        // The longitude of 0.3 radians is arbitrary and must not affect the height; it just gives
        // both x and y a share. At the pole x and y vanish and z is the polar radius of about
        // 6356.752 km plus the height.
        const double point[3] = {(n + heightKm) * std::cos(phi) * std::cos(0.3),
                                 (n + heightKm) * std::cos(phi) * std::sin(0.3),
                                 (n * (1.0 - e2) + heightKm) * std::sin(phi)};
        // The tolerance is one millimetre.
        QVERIFY(std::fabs(Observer::geodeticAltitudeKm(point) - heightKm) < 1.0e-6);
    }
};

QTEST_GUILESS_MAIN(TestObserver)
#include "tst_observer.moc"
