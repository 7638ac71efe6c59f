#pragma once

#include "tracking/PassFinder.h"
#include "tracking/Propagator.h"
#include "tracking/TrackingData.h"

#include <QList>

#include <cstdint>

// What the tracking worker computes for one moment: the decay and
// visibility check, the tick's tracking data and the next pass.
class PassTracker {
public:
    enum class Check { Trackable, Decayed, NeverVisible };

    struct NextPass {
        QList<uint> azimuthsDeg;
        // Unix time of the next (or current) pass's AOS.
        long aosUnixSeconds;
    };

    Propagator& propagator() { return propagator_; }

    // Prepares the element set and tests it at nowUnixMs.
    Check check(int64_t nowUnixMs);
    TrackingData track(int64_t nowUnixMs, double baseFrequencyHz);
    NextPass nextPass(int64_t nowUnixMs);

private:
    Propagator propagator_;
    PassFinder finder_{propagator_};
};
