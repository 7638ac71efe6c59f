/*
 * Supplies complete sets of Earth constants by value, one from stored literals, the other partly
 * computed from its radius and mu.
 */
#include "tracking/GravityModel.h"

#include <cmath>

// The initialiser is positional, so its values must keep the field order of GravityModel.
GravityModel GravityModel::tracking() {
    // k2 = J2 / 2 = 5.413079e-4 and k4 = -3/8 J4 = 6.209887e-7 on an Earth of
    // 6378.137 km.
    return GravityModel{6378.137,    0.0743669161, 1.0826158e-3, -2.53881e-6,
                        -1.65597e-6, 1.012229,     1.880279e-9};
}

GravityModel GravityModel::wgs72() {
    const double radiusKm = 6378.135;
    const double muKm3PerS2 = 398600.8;
    GravityModel model{};
    model.radiusKm = radiusKm;
    model.xke = 60.0 / std::sqrt(radiusKm * radiusKm * radiusKm / muKm3PerS2);
    model.j2 = 0.001082616;
    model.j3 = -0.00000253881;
    model.j4 = -0.00000165597;
    model.sRadii = 78.0 / radiusKm + 1.0;
    // 42 / 6378.135 is about 0.006585, which gives roughly 1.88e-9.
    model.q0MinusSToFourth = std::pow((120.0 - 78.0) / radiusKm, 4.0);
    return model;
}
