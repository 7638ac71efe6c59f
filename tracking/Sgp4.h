#pragma once

#include "tracking/DeepSpace.h"
#include "tracking/ElementSet.h"
#include "tracking/GravityModel.h"
#include "tracking/Sgp4Types.h"

// NORAD's SGP4 model with the SDP4 deep-space terms for periods of 225
// minutes or more, as revised by Vallado, Crawford, Hujsak and Kelso (2006)
// in its "improved" operation mode. One object holds one element set.
class Sgp4 {
public:
    // Converts the elements to model units and derives the model's
    // constants; fails when the elements cannot be propagated at epoch.
    Sgp4Error init(const ElementSet& elements, const GravityModel& gravity);
    // State at tMin minutes after the epoch. Not const: deep-space resonant
    // orbits keep their integrator between calls.
    Sgp4Error propagate(double tMin, Sgp4State& state);

    bool isDeepSpace() const { return deepSpace_; }

private:
    struct Perigee {
        double sfour;
        double qzms24;
    };
    Perigee densityReference(double rp) const;
    void initDragTerms(double ao, double tsi, double sfour);

    GravityModel gravity_{};
    MeanElements epochElements_{};
    double bstar_ = 0.0;
    bool deepSpace_ = false;
    // Perigee below 220 km: the higher drag terms are left out.
    bool simpleDrag_ = false;

    double con41_ = 0.0, x1mth2_ = 0.0, x7thm1_ = 0.0;
    double cc1_ = 0.0, cc4_ = 0.0, cc5_ = 0.0, d2_ = 0.0, d3_ = 0.0, d4_ = 0.0;
    double delmo_ = 0.0, eta_ = 0.0, sinmao_ = 0.0;
    double mdot_ = 0.0, argpdot_ = 0.0, nodedot_ = 0.0;
    double omgcof_ = 0.0, xmcof_ = 0.0, nodecf_ = 0.0;
    double t2cof_ = 0.0, t3cof_ = 0.0, t4cof_ = 0.0, t5cof_ = 0.0;
    double xlcof_ = 0.0, aycof_ = 0.0;
    DeepSpace deep_;
};
