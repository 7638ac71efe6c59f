#include "tracking/ElementSet.h"

namespace {

// Julian date of 1949 December 31 00:00 UTC.
constexpr double kJulianDate1950 = 2433281.5;

// Julian date of "day 0" of a year, i.e. 31 December of the year before, for
// the Gregorian years 1901 to 2099 in which every fourth year is a leap year.
double julianDateOfDayZero(int year) {
    const int leapDays = (year - 1) / 4 - 1949 / 4;
    return kJulianDate1950 + 365.0 * (year - 1950) + leapDays;
}

} // namespace

// Through the Julian date, as the published model takes it: the rounding at
// that magnitude (up to 20 microseconds) is part of its results, and near the
// perigee of an orbit as eccentric as 0.97 it moves the position by millimetres.
double ElementSet::epochDays1950() const {
    return epochJulianDate() - kJulianDate1950;
}

double ElementSet::epochJulianDate() const {
    return julianDateOfDayZero(epochYear) + epochDayOfYear;
}
