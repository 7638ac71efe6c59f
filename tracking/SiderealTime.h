#pragma once

// Greenwich mean sidereal time (IAU 1982) in radians, 0 to 2 pi, for a
// Julian date in UT1.
class SiderealTime {
public:
    static double greenwichMeanRad(double julianDateUt1);
};
