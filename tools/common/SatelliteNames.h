#pragma once

#include "app/SatelliteChanger.h"

#include <QString>

#include <optional>

// How the tools name the satellites on the command line: kelp1, kelpp and
// vex1, or as the station shows them (KELP-1, KELP-P, VEX-1), case ignored.
struct SatelliteNames {
    static std::optional<SatelliteChanger::Satellites> parse(const QString& name);
    // "kelp1, kelpp, vex1", for help texts and error messages.
    static QString accepted();
};
