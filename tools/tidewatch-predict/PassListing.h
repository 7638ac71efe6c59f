#pragma once

#include "tracking/PassFinder.h"
#include "tracking/Propagator.h"

#include <vector>

// Complete passes, one after the other, from the AOS and LOS searches.
class PassListing {
public:
    struct Pass {
        double aosDay;
        double losDay;
        double maxDay;
        double maxElevationDeg;
        double aosAzimuthDeg;
        double losAzimuthDeg;
    };

    explicit PassListing(Propagator& propagator) : propagator_(propagator), finder_(propagator) {}

    // Up to `count` passes from fromDay on; a pass under way at fromDay
    // comes first. Fewer when the orbit cannot pass or a search fails.
    std::vector<Pass> next(double fromDay, int count);

private:
    bool complete(Pass& pass);
    double elevationAt(double day);
    double azimuthAt(double day);

    Propagator& propagator_;
    PassFinder finder_;
};
