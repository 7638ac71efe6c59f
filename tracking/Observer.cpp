#include "tracking/Observer.h"

#include "tracking/Angles.h"

#include "tracking/SiderealTime.h"

#include <cmath>

namespace {

using Angles::kRadPerDeg;
using Angles::kTwoPi;

constexpr double kEquatorialRadiusKm = 6378.137;
constexpr double kFlattening = 3.35281066474748e-3;
constexpr double kEarthRotationRadPerS = 7.292115e-5;

} // namespace

void Observer::setStation(const StationPosition& station) {
    station_ = station;
    latitudeRad_ = station.latitudeDeg * kRadPerDeg;
    eastLongitudeRad_ = -station.longitudeWestDeg * kRadPerDeg;
    altitudeKm_ = station.altitudeM / 1000.0;
}

Observer::Look Observer::look(const Sgp4State& satellite, double julianDate) const {
    // Station in the inertial frame: on the ellipsoid at local sidereal time
    // theta, c = 1 / sqrt(1 + f (f - 2) sin^2 lat) and the polar factor
    // (1 - f)^2 c; it moves with the Earth's rotation, v = w x r.
    const double theta = std::fmod(SiderealTime::greenwichMeanRad(julianDate) + eastLongitudeRad_, kTwoPi);
    const double sinLat = std::sin(latitudeRad_);
    const double cosLat = std::cos(latitudeRad_);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    const double c = 1.0 / std::sqrt(1.0 + kFlattening * (kFlattening - 2.0) * sinLat * sinLat);
    const double sq = (1.0 - kFlattening) * (1.0 - kFlattening) * c;
    const double achcp = (kEquatorialRadiusKm * c + altitudeKm_) * cosLat;
    const double station[3] = {achcp * cosTheta, achcp * sinTheta,
                               (kEquatorialRadiusKm * sq + altitudeKm_) * sinLat};
    const double stationVelocity[3] = {-kEarthRotationRadPerS * station[1],
                                       kEarthRotationRadPerS * station[0], 0.0};

    double range[3];
    double rangeVelocity[3];
    for (int i = 0; i < 3; ++i) {
        range[i] = satellite.positionKm[i] - station[i];
        rangeVelocity[i] = satellite.velocityKmPerS[i] - stationVelocity[i];
    }
    const double rangeKm = std::sqrt(range[0] * range[0] + range[1] * range[1] + range[2] * range[2]);

    // South, east and zenith components of the line of sight.
    const double south = sinLat * cosTheta * range[0] + sinLat * sinTheta * range[1] - cosLat * range[2];
    const double east = -sinTheta * range[0] + cosTheta * range[1];
    const double zenith = cosLat * cosTheta * range[0] + cosLat * sinTheta * range[1] + sinLat * range[2];
    double azimuth = std::atan2(east, -south);
    if (azimuth < 0.0) {
        azimuth += kTwoPi;
    }
    Look look{};
    look.azimuthDeg = azimuth / kRadPerDeg;
    look.elevationDeg = std::asin(zenith / rangeKm) / kRadPerDeg;
    look.rangeKm = rangeKm;
    look.rangeRateKmPerS =
        (range[0] * rangeVelocity[0] + range[1] * rangeVelocity[1] + range[2] * rangeVelocity[2]) / rangeKm;
    return look;
}

double Observer::geodeticAltitudeKm(const double positionKm[3]) {
    // Latitude by fixed-point iteration on tan(lat) = (z + R c e^2 sin lat) / r
    // with e^2 = f (2 - f); then h = r / cos(lat) - R c.
    const double e2 = kFlattening * (2.0 - kFlattening);
    const double r = std::sqrt(positionKm[0] * positionKm[0] + positionKm[1] * positionKm[1]);
    const double z = positionKm[2];
    double latitude = std::atan2(z, r);
    double c = 1.0;
    for (int i = 0; i < 10; ++i) {
        const double previous = latitude;
        const double sinLat = std::sin(latitude);
        c = 1.0 / std::sqrt(1.0 - e2 * sinLat * sinLat);
        latitude = std::atan2(z + kEquatorialRadiusKm * c * e2 * sinLat, r);
        if (std::fabs(latitude - previous) < 1.0e-12) {
            break;
        }
    }
    const double sinLat = std::sin(latitude);
    c = 1.0 / std::sqrt(1.0 - e2 * sinLat * sinLat);
    const double cosLat = std::cos(latitude);
    // Over the poles r / cos(lat) loses precision; use the polar form there.
    if (std::fabs(cosLat) < 1.0e-6) {
        return std::fabs(z) - kEquatorialRadiusKm * (1.0 - kFlattening);
    }
    return r / cosLat - kEquatorialRadiusKm * c;
}
