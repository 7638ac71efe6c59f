#include "tracking/PassFinder.h"

#include "tracking/Angles.h"

#include <cmath>

namespace {

using Angles::kRadPerDeg;

constexpr double kEarthRadiusKm = 6378.137;
// Mean motion of a geostationary orbit, rev/day, and the tolerance on it.
constexpr double kGeostationaryRevPerDay = 1.0027;
constexpr double kGeostationaryToleranceRevPerDay = 0.0002;
// A satellite faster than this is taken to have decayed: with its drag
// term B (rev/day^2) it reaches that mean motion (16.666666 rev/day) after
// (16.666666 - n) / (10 |B|) days.
constexpr double kDecayedRevPerDay = 16.666666;
// Elevation at which a search has found the horizon, degrees.
constexpr double kHorizonToleranceDeg = 0.03;

} // namespace

bool PassFinder::isDecayed(double dayNumber) const {
    const ElementSet& e = propagator_.elements();
    const double decayDay = propagator_.epochDayNumber() + (kDecayedRevPerDay - e.meanMotionRevPerDay) /
                                                               (10.0 * std::fabs(e.meanMotionDotRevPerDay2));
    return decayDay < dayNumber;
}

bool PassFinder::aosHappens() const {
    const ElementSet& e = propagator_.elements();
    if (e.meanMotionRevPerDay == 0.0) {
        return false;
    }
    double inclinationDeg = e.inclinationDeg;
    if (inclinationDeg >= 90.0) {
        inclinationDeg = 180.0 - inclinationDeg;
    }
    // Semi-major axis from Kepler's third law, a = 331.25 km (1440 / n)^(2/3),
    // and the apogee height; the orbit reaches latitudes up to its
    // inclination plus the Earth angle that apogee sees over the horizon.
    const double semiMajorAxisKm = 331.25 * std::exp(std::log(1440.0 / e.meanMotionRevPerDay) * 2.0 / 3.0);
    const double apogeeKm = semiMajorAxisKm * (1.0 + e.eccentricity) - kEarthRadiusKm;
    const double reachRad =
        std::acos(kEarthRadiusKm / (apogeeKm + kEarthRadiusKm)) + inclinationDeg * kRadPerDeg;
    return reachRad > std::fabs(propagator_.station().latitudeDeg * kRadPerDeg);
}

bool PassFinder::isGeostationary() const {
    return std::fabs(propagator_.elements().meanMotionRevPerDay - kGeostationaryRevPerDay) <
           kGeostationaryToleranceRevPerDay;
}

bool PassFinder::canPass(double dayNumber) const {
    return aosHappens() && !isGeostationary() && !isDecayed(dayNumber);
}

double PassFinder::findAos(double t) {
    if (!canPass(t) || !propagator_.calculate(t)) {
        return 0.0;
    }
    int steps = 0;
    // Coarse steps forward while well below the horizon, longer the lower
    // the satellite is and the higher its orbit.
    while (elevation() < -1.0) {
        t -= 0.00035 * (elevation() * (altitudeKm() / 8400.0 + 0.46) - 2.0);
        if (++steps > kMaxSteps || !propagator_.calculate(t)) {
            return 0.0;
        }
    }
    // Then towards the horizon in proportion to the elevation.
    while (std::fabs(elevation()) >= kHorizonToleranceDeg) {
        t -= elevation() * std::sqrt(altitudeKm()) / 530000.0;
        if (++steps > kMaxSteps || !propagator_.calculate(t)) {
            return 0.0;
        }
    }
    return t;
}

double PassFinder::findLos(double t) {
    if (!canPass(t) || !propagator_.calculate(t)) {
        return 0.0;
    }
    int steps = 0;
    do {
        t += elevation() * std::sqrt(altitudeKm()) / 502500.0;
        if (++steps > kMaxSteps || !propagator_.calculate(t)) {
            return 0.0;
        }
    } while (std::fabs(elevation()) >= kHorizonToleranceDeg);
    return t;
}

std::vector<unsigned> PassFinder::nextPassAzimuths(double nowDay) {
    std::vector<unsigned> azimuths;
    if (!canPass(nowDay)) {
        return azimuths;
    }
    propagator_.prepare();
    double t = findAos(nowDay);
    if (t == 0.0 || propagator_.position().roundedElevationDeg < 0) {
        return azimuths;
    }
    // Steps of about a degree of the satellite's motion seen from the
    // station, shorter near the horizon.
    do {
        azimuths.push_back(static_cast<unsigned>(propagator_.position().roundedAzimuthDeg));
        t += std::sqrt(altitudeKm()) * std::cos((elevation() - 1.0) * kRadPerDeg) / 25000.0;
        if (azimuths.size() > static_cast<size_t>(kMaxSteps) || !propagator_.calculate(t)) {
            break;
        }
    } while (propagator_.position().roundedElevationDeg >= 0);
    return azimuths;
}
