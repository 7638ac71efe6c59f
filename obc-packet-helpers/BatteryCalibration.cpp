/*
 * Converts raw battery panel readings using constants measured per panel. Current is a straight
 * line; temperature goes from the ratio of two readings to a resistance, through a correction for
 * that panel and sensor, to the root of a quadratic. Both results end in truncateToInt. The tables
 * are indexed from 0 while callers count from 1.
 */
#include "obc-packet-helpers/BatteryCalibration.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace k1obc {

namespace {

struct CurrentCalibration {
    double gain_mAPerCount;
    double offset_mA;
};

constexpr std::array<CurrentCalibration, BatteryCalibration::panelCount> currentCalibrations{{
    {0.0091578069, 305.6611509242},
    {0.0092536381, 308.7354923643},
    {0.0092357733, 306.997781812},
    {0.0092097441, 308.1479044269},
}};

// Resistance correction p0 * r^2 + p1 * r + p2 (ohms) of each panel's sensors.
struct Correction {
    double p0;
    double p1;
    double p2;
};

using PanelCorrections = std::array<Correction, BatteryCalibration::sensorCount>;

constexpr std::array<PanelCorrections, BatteryCalibration::panelCount> corrections{{
    {{{-0.0006651322, -0.0122560584, 0.751697002},
      {-0.0001612352, -0.054850064, 0.4956892858},
      {0.0005175386, -0.0151862359, 1.584156215},
      {-0.0005616397, -0.0035293076, 1.2312336719},
      {-0.0006161208, 0.0329681997, 2.3084111427}}},
    {{{-0.0008810698, -0.0005768639, 1.4462896472},
      {0.0002554855, -0.0497453659, 1.2655688326},
      {-0.0002372522, 0.0156908555, 2.3968181466},
      {-0.0005689415, 0.0082033445, 2.05142517512},
      {-0.000324599, 0.0315826991, 2.973868843}}},
    {{{-0.0005846387, -0.0212703774, 1.6960469081},
      {-0.0005227575, -0.029222141, 0.6464118577},
      {-0.0003972915, 0.0164286754, 2.2502388179},
      {0.0003169663, -0.0174945998, 1.7588053065},
      {-0.0004615105, 0.0385790667, 2.7849059873}}},
    {{{-0.0006318885, -0.0047932305, 1.6301837316},
      {-0.000244109, -0.039820197, 1.3241749543},
      {-0.0005641744, 0.022177914, 2.4338965601},
      {-0.0004342717, 0.0057748108, 1.9869618945},
      {-0.0005652303, 0.0447351507, 3.0252586698}}},
}};

// 2.046 V over 65536 counts.
constexpr double voltsPerCount = 3.1219482421875e-05;
// Resistance in ohms: r = v_sensor / (v_reference / 7290 * 100).
constexpr double referenceDivider = 7290.000000000001;
// Callendar-Van Dusen with A = 3.9083e-3 and B = -5.775e-7 for R0 = 100 ohms, scaled by R0:
// T = (sqrt((100 A)^2 - 4 (100^2 B) (1 - R / 100)) - 100 A) / (2 * 100 B).
constexpr double scaledA = 0.39083;
constexpr double scaledASquared = 0.1527480889;
// This is -4 * 100 B, to be multiplied by 100 - R instead of 1 - R / 100. It and the two constants
// beside it are worked out by hand and must change together with A and B.
constexpr double radicandPerOhm = 0.000231;
constexpr double twoScaledB = -0.00011549999999999999;

int truncateToInt(double value) {
    // The clamp has to come before the cast, since converting a double outside the int range is
    // undefined in C++.
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

} // namespace

int BatteryCalibration::current_mA(quint16 reading, int panel) {
    Q_ASSERT(panel >= 1 && panel <= panelCount);
    const CurrentCalibration& calibration = currentCalibrations[size_t(panel - 1)];
    // Reading 40000 on panel 1 gives 366.31 - 305.66 = 60.65, returned as 60; reading 0 gives
    // -305.
    return truncateToInt(reading * calibration.gain_mAPerCount - calibration.offset_mA);
}

int BatteryCalibration::temperature_mC(quint16 reading, quint16 reference, int panel, int sensor) {
    Q_ASSERT(panel >= 1 && panel <= panelCount && sensor >= 1 && sensor <= sensorCount);
    const Correction& c = corrections[size_t(panel - 1)][size_t(sensor - 1)];
    const double sensorVolts = reading * voltsPerCount;
    const double referenceVolts = reference * voltsPerCount;
    double radicand = 0.0;
    if (reference != 0) {
        // The volts per count cancel out, leaving reading / reference * 72.9: 20000 against 40000
        // gives 36.45 ohms.
        const double r = sensorVolts / (referenceVolts / referenceDivider * 100);
        const double corrected = r - (c.p0 * r * r + c.p1 * r + c.p2) + 72.9;
        // Above about 761 ohms the sum turns negative and the square root would be NaN, so it is
        // held at 0.
        radicand = std::max(0.0, (100 - corrected) * radicandPerOhm + scaledASquared);
    }
    // At 100 ohms the root equals scaledA and the result is 0. A lower resistance gives a larger
    // root and, through the negative divisor, a temperature below zero.
    return truncateToInt((std::sqrt(radicand) - scaledA) / twoScaledB * 1000);
}

} // namespace k1obc
