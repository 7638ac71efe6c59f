/*
 * Turns a satellite name typed by a user into the enumerator the program works with, by searching
 * one small table from the top. The same table supplies the list of names for help and error
 * texts, so a new row extends both.
 */
#include "SatelliteNames.h"

#include <QStringList>

#include <array>

namespace {

struct NameEntry {
    SatelliteChanger::Satellites satellite;
    const char* optionName;
    const char* displayName;
};

constexpr std::array<NameEntry, 3> kNames{{
    {SatelliteChanger::Satellites::KELP1, "kelp1", "KELP-1"},
    {SatelliteChanger::Satellites::KELPP, "kelpp", "KELP-P"},
    {SatelliteChanger::Satellites::VEX1, "vex1", "VEX-1"},
}};

} // namespace

std::optional<SatelliteChanger::Satellites> SatelliteNames::parse(const QString& name) {
    for (const NameEntry& entry : kNames) {
        // Names are compared whole: "KELP1" and "kelp-1" both give KELP1, while "kelp" matches no
        // row.
        if (name.compare(QLatin1String(entry.optionName), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(entry.displayName), Qt::CaseInsensitive) == 0) {
            return entry.satellite;
        }
    }
    return std::nullopt;
}

QString SatelliteNames::accepted() {
    QStringList names;
    for (const NameEntry& entry : kNames) {
        names << QLatin1String(entry.optionName);
    }
    return names.join(QStringLiteral(", "));
}
