#include "PassListing.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// Sampling through a pass for its maximum, and the longest pass looked for.
constexpr double kSampleStep = 10.0 * kSecond;
constexpr double kLongestPass = 2.0;
// Golden-section refinement of the maximum down to this interval.
constexpr double kMaxTolerance = 0.01 * kSecond;
constexpr double kInverseGolden = 0.6180339887498949;

} // namespace

double PassListing::elevationAt(double day) {
    propagator_.calculate(day);
    return propagator_.position().elevationDeg;
}

double PassListing::azimuthAt(double day) {
    propagator_.calculate(day);
    return propagator_.position().azimuthDeg;
}

std::vector<PassListing::Pass> PassListing::next(double fromDay, int count) {
    std::vector<PassListing::Pass> passes;
    double t = fromDay;
    while (static_cast<int>(passes.size()) < count) {
        Pass pass{};
        pass.aosDay = finder_.findAos(t);
        if (pass.aosDay == 0.0 || !complete(pass)) {
            break;
        }
        passes.push_back(pass);
        t = pass.losDay + 60.0 * kSecond;
    }
    return passes;
}

// Walks the pass from its AOS in short steps to bracket the highest point,
// refines it, and searches the LOS from there, inside the pass.
bool PassListing::complete(Pass& pass) {
    double best = pass.aosDay;
    double bestElevation = elevationAt(best);
    double t = pass.aosDay + kSampleStep;
    for (; t < pass.aosDay + kLongestPass; t += kSampleStep) {
        const double elevation = elevationAt(t);
        if (elevation < 0.0) {
            break;
        }
        if (elevation > bestElevation) {
            best = t;
            bestElevation = elevation;
        }
    }
    if (t >= pass.aosDay + kLongestPass) {
        return false;
    }
    double low = best - kSampleStep;
    double high = best + kSampleStep;
    while (high - low > kMaxTolerance) {
        const double a = high - (high - low) * kInverseGolden;
        const double b = low + (high - low) * kInverseGolden;
        if (elevationAt(a) < elevationAt(b)) {
            low = a;
        } else {
            high = b;
        }
    }
    pass.maxDay = (low + high) / 2.0;
    pass.maxElevationDeg = elevationAt(pass.maxDay);
    pass.losDay = finder_.findLos(pass.maxDay);
    if (pass.losDay == 0.0 || pass.losDay <= pass.aosDay) {
        return false;
    }
    pass.aosAzimuthDeg = azimuthAt(pass.aosDay);
    pass.losAzimuthDeg = azimuthAt(pass.losDay);
    return true;
}
