#pragma once

#include "tracking/Sgp4Types.h"
#include "tracking/StationPosition.h"

// Topocentric view of a satellite from a station on the WGS-84 ellipsoid.
// The satellite's frame is taken as the inertial one that Greenwich mean
// sidereal time turns into the Earth-fixed frame.
class Observer {
public:
    struct Look {
        double azimuthDeg;
        double elevationDeg;
        double rangeKm;
        // Positive while the distance grows.
        double rangeRateKmPerS;
    };

    void setStation(const StationPosition& station);
    const StationPosition& station() const { return station_; }

    Look look(const Sgp4State& satellite, double julianDate) const;
    // Height above the ellipsoid of a point given in the inertial frame.
    static double geodeticAltitudeKm(const double positionKm[3]);

private:
    StationPosition station_{};
    double latitudeRad_ = 0.0;
    double eastLongitudeRad_ = 0.0;
    double altitudeKm_ = 0.0;
};
