#pragma once

#include <string>

// One satellite's mean elements as a two-line element set states them, in
// the set's own units (degrees, revolutions per day).
struct ElementSet {
    long catalogueNumber = 0;
    std::string designator;
    int epochYear = 0;
    double epochDayOfYear = 0.0;
    // First derivative of the mean motion over two, rev/day^2.
    double meanMotionDotRevPerDay2 = 0.0;
    // Second derivative of the mean motion over six, rev/day^3.
    double meanMotionDdotRevPerDay3 = 0.0;
    // Drag term, 1/Earth radii.
    double bstar = 0.0;
    int elementSetNumber = 0;
    double inclinationDeg = 0.0;
    double rightAscensionDeg = 0.0;
    double eccentricity = 0.0;
    double argumentOfPerigeeDeg = 0.0;
    double meanAnomalyDeg = 0.0;
    double meanMotionRevPerDay = 0.0;
    long revolutionNumber = 0;

    // Epoch as days since 1949 December 31 00:00 UTC, the model's own epoch
    // scale.
    double epochDays1950() const;
    double epochJulianDate() const;
};
