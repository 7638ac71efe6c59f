#include "tracking/DopplerShift.h"

namespace {

constexpr double kSpeedOfLightMPerS = 299792458.0;
constexpr double kReferenceHz = 100000000.0;

} // namespace

DopplerShift DopplerShift::at(double rangeRateKmPerS, double baseFrequencyHz) {
    // d100 = -v / c * 100 MHz: a receding satellite is heard lower. The
    // uplink is shifted the other way so that it arrives on frequency.
    const double doppler100Hz = -(rangeRateKmPerS * 1000.0) / kSpeedOfLightMPerS * kReferenceHz;
    const double shiftHz = doppler100Hz * baseFrequencyHz / kReferenceHz;
    return DopplerShift{doppler100Hz, baseFrequencyHz + shiftHz, baseFrequencyHz - shiftHz};
}
