/*
 * Converts day numbers to and from Unix time and Julian dates by fixed offsets; Unix time 0, for
 * example, is day -3651.
 */
#include "tracking/DayNumber.h"

#include <cmath>

namespace {

// 1970-01-01 is day 3651; 1979-12-31 is Julian date 2444238.5.
constexpr double kUnixEpochDay = 3651.0;
constexpr double kMsPerDay = 86400000.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJulianDateOfDayZero = 2444238.5;

} // namespace

double DayNumber::fromUnixMs(int64_t unixMs) {
    return static_cast<double>(unixMs) / kMsPerDay - kUnixEpochDay;
}

// floor() matters before 1970: -0.5 s becomes -1, where the cast alone would give 0.
int64_t DayNumber::toUnixSeconds(double dayNumber) {
    return static_cast<int64_t>(std::floor((dayNumber + kUnixEpochDay) * kSecondsPerDay));
}

int64_t DayNumber::toUnixMs(double dayNumber) {
    return std::llround((dayNumber + kUnixEpochDay) * kMsPerDay);
}

double DayNumber::toJulianDate(double dayNumber) {
    return dayNumber + kJulianDateOfDayZero;
}

double DayNumber::fromJulianDate(double julianDate) {
    return julianDate - kJulianDateOfDayZero;
}
