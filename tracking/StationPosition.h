#pragma once

// The ground station: latitude in degrees north, longitude in degrees WEST
// of Greenwich (positive west), altitude in metres above the WGS-84
// ellipsoid.
struct StationPosition {
    double latitudeDeg = 47.48675;
    double longitudeWestDeg = -19.04804;
    double altitudeM = 275.0;
};
