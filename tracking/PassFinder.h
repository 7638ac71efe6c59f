#pragma once

#include "tracking/Propagator.h"

#include <vector>

// Decay and visibility tests on the loaded element set, and the searches
// for acquisition (AOS) and loss (LOS) of signal. Times are day numbers; a
// search that finds nothing gives 0.
class PassFinder {
public:
    explicit PassFinder(Propagator& propagator) : propagator_(propagator) {}

    bool isDecayed(double dayNumber) const;
    // Whether the orbit ever rises above the station's horizon.
    bool aosHappens() const;
    bool isGeostationary() const;

    // Start of the next pass, or of the current one when the satellite is
    // in view.
    double findAos(double fromDay);
    // End of the current pass, or of the previous one when the satellite is
    // below the horizon.
    double findLos(double fromDay);
    // Rounded azimuths in degrees through the next (or current) pass, from
    // its AOS until the elevation rounds below zero.
    std::vector<unsigned> nextPassAzimuths(double nowDay);

    // Bound on the steps of one search; a converging search needs a few
    // dozen.
    static constexpr int kMaxSteps = 20000;

private:
    bool canPass(double dayNumber) const;
    double elevation() const { return propagator_.position().elevationDeg; }
    double altitudeKm() const { return propagator_.position().altitudeKm; }

    Propagator& propagator_;
};
