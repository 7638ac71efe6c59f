#pragma once

#include "tracking/ElementSet.h"
#include "tracking/GravityModel.h"
#include "tracking/Observer.h"
#include "tracking/Sgp4.h"
#include "tracking/StationPosition.h"

// One satellite seen from one station: the element set, the SGP4/SDP4 model
// made from it, and the results of the last calculation.
class Propagator {
public:
    struct Position {
        double azimuthDeg = 0.0;
        double elevationDeg = -90.0;
        double rangeRateKmPerS = 0.0;
        double altitudeKm = 0.0;
        long roundedAzimuthDeg = 0;
        long roundedElevationDeg = -90;
    };

    explicit Propagator(const GravityModel& gravity = GravityModel::tracking());

    // Takes a new element set; it is converted to model units before the
    // next calculation.
    void setElements(const ElementSet& elements);
    const ElementSet& elements() const { return elements_; }
    // Converts the element set to model units now. False when the model
    // cannot propagate it.
    bool prepare();

    void setStation(const StationPosition& station) { observer_.setStation(station); }
    const StationPosition& station() const { return observer_.station(); }

    // Position at a day number. False when the model gives no position
    // there; the position then reads as far below the horizon.
    bool calculate(double dayNumber);
    const Position& position() const { return position_; }
    // Day number of the last calculation.
    double time() const { return time_; }
    double epochDayNumber() const { return epochDayNumber_; }

private:
    GravityModel gravity_;
    ElementSet elements_{};
    Sgp4 model_;
    Observer observer_;
    bool prepared_ = false;
    bool usable_ = false;
    double epochDayNumber_ = 0.0;
    double time_ = 0.0;
    Position position_{};
};
