/*
 * Turns a day number into the satellite's direction, range rate and altitude for the station. New
 * elements only mark the model as outdated; prepare() rebuilds it, either on request or from the
 * next calculate(), and the result stays in position_ until the following calculation.
 */
#include "tracking/Propagator.h"

#include "tracking/DayNumber.h"

#include <cmath>

namespace {

constexpr double kMinutesPerDay = 1440.0;

} // namespace

Propagator::Propagator(const GravityModel& gravity) : gravity_(gravity) {
    observer_.setStation(StationPosition{});
}

void Propagator::setElements(const ElementSet& elements) {
    elements_ = elements;
    epochDayNumber_ = DayNumber::fromJulianDate(elements.epochJulianDate());
    prepared_ = false;
}

bool Propagator::prepare() {
    usable_ = model_.init(elements_, gravity_) == Sgp4Error::None;
    prepared_ = true;
    return usable_;
}

bool Propagator::calculate(double dayNumber) {
    if (!prepared_) {
        prepare();
    }
    time_ = dayNumber;
    Sgp4State state{};
    // A decayed orbit still has a position, below the surface.
    const Sgp4Error error = usable_ ? model_.propagate((dayNumber - epochDayNumber_) * kMinutesPerDay, state)
                                    : Sgp4Error::MeanElements;
    // A decayed orbit passes this test, so its position is filled in although the method returns
    // false at the end.
    if (error != Sgp4Error::None && error != Sgp4Error::Decayed) {
        position_ = Position{};
        return false;
    }
    const Observer::Look look = observer_.look(state, DayNumber::toJulianDate(dayNumber));
    position_.azimuthDeg = look.azimuthDeg;
    position_.elevationDeg = look.elevationDeg;
    position_.rangeRateKmPerS = look.rangeRateKmPerS;
    position_.altitudeKm = Observer::geodeticAltitudeKm(state.positionKm);
    // Halves round away from zero, and an azimuth of 359.6 becomes 360, not 0.
    position_.roundedAzimuthDeg = std::lround(look.azimuthDeg);
    position_.roundedElevationDeg = std::lround(look.elevationDeg);
    return error == Sgp4Error::None;
}
