#pragma once

// One consistent set of Earth constants for the SGP4/SDP4 model. The model
// works in Earth radii and minutes: xke = 60 / sqrt(radius^3 / mu) turns
// them into its time unit, and the atmosphere's density function is fixed
// by its reference altitude s = 1 + 78 km / radius and
// (q0 - s)^4 = ((120 km - 78 km) / radius)^4.
struct GravityModel {
    double radiusKm;
    double xke;
    double j2;
    double j3;
    double j4;
    double sRadii;
    double q0MinusSToFourth;

    // The constants the station uses for tracking.
    static GravityModel tracking();
    // WGS-72, the set the published verification runs were made with.
    static GravityModel wgs72();
};
