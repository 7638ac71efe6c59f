/*
 * Answers questions about one moment by turning its Unix milliseconds into a day number and
 * passing that to the propagator and the pass finder. Both work on the same propagator, since the
 * finder holds a reference to it. check() prepares the elements before testing them, while track()
 * calculates the position first and then adds Doppler values and pass texts.
 */
#include "tracking/PassTracker.h"

#include "tracking/DayNumber.h"
#include "tracking/DopplerShift.h"
#include "tracking/PassCountdown.h"

PassTracker::Check PassTracker::check(int64_t nowUnixMs) {
    propagator_.prepare();
    if (finder_.isDecayed(DayNumber::fromUnixMs(nowUnixMs))) {
        return Check::Decayed;
    }
    return finder_.aosHappens() ? Check::Trackable : Check::NeverVisible;
}

TrackingData PassTracker::track(int64_t nowUnixMs, double baseFrequencyHz) {
    const double now = DayNumber::fromUnixMs(nowUnixMs);
    propagator_.calculate(now);
    // A copy, because position() returns a reference into the propagator that the finder's
    // searches below also use.
    const Propagator::Position position = propagator_.position();
    const DopplerShift doppler = DopplerShift::at(position.rangeRateKmPerS, baseFrequencyHz);
    TrackingData data;
    data.azimuthDeg = position.azimuthDeg;
    data.elevationDeg = position.elevationDeg;
    data.downlinkHz = doppler.downlinkHz;
    data.uplinkHz = doppler.uplinkHz;
    data.doppler100Hz = doppler.doppler100Hz;
    data.aosText = PassCountdown::aosText(finder_.findAos(now), nowUnixMs);
    data.losText = PassCountdown::losText(finder_.findLos(now), nowUnixMs);
    return data;
}

PassTracker::NextPass PassTracker::nextPass(int64_t nowUnixMs) {
    const double now = DayNumber::fromUnixMs(nowUnixMs);
    NextPass pass{};
    pass.aosUnixSeconds = static_cast<long>(DayNumber::toUnixSeconds(finder_.findAos(now)));
    for (unsigned azimuth : finder_.nextPassAzimuths(now)) {
        pass.azimuthsDeg.append(azimuth);
    }
    return pass;
}
