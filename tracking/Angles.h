#pragma once

// Angle constants shared by the orbit and observer code.
namespace Angles {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRadPerDeg = kPi / 180.0;

} // namespace Angles
