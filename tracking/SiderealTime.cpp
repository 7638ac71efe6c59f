#include "tracking/SiderealTime.h"

#include "tracking/Angles.h"

#include <cmath>

double SiderealTime::greenwichMeanRad(double julianDateUt1) {
    // 240 seconds of time to the degree.
    constexpr double kRadPerSecondOfTime = Angles::kRadPerDeg / 240.0;
    const double tut1 = (julianDateUt1 - 2451545.0) / 36525.0;
    // Seconds of time: 67310.54841 + (876600 h + 8640184.812866) T
    //                  + 0.093104 T^2 - 6.2e-6 T^3
    const double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                           (876600.0 * 3600.0 + 8640184.812866) * tut1 + 67310.54841;
    double angle = std::fmod(seconds * kRadPerSecondOfTime, Angles::kTwoPi);
    if (angle < 0.0) {
        angle += Angles::kTwoPi;
    }
    return angle;
}
