#pragma once

#include <cstdint>

// The tracking time scale: days since 1979 December 31 00:00 UTC, as a
// real number.
class DayNumber {
public:
    static double fromUnixMs(int64_t unixMs);
    // Whole Unix seconds, rounded down.
    static int64_t toUnixSeconds(double dayNumber);
    // Unix milliseconds, rounded to the nearest.
    static int64_t toUnixMs(double dayNumber);
    static double toJulianDate(double dayNumber);
    static double fromJulianDate(double julianDate);
};
