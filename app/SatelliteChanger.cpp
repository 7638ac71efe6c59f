/*
 * Keeps the chosen satellite and, when it changes, looks up its row in a constant table and sends
 * the row's values out as signals. The three public change methods all go through changeTo(), so
 * they follow the same order.
 */
#include "app/SatelliteChanger.h"

namespace {

struct SatelliteConstants {
    SatelliteChanger::Satellites satellite;
    unsigned long baseFrequencyHz;
    const char* filePrefix;
    const char* spectrumTitle;
    // The dongle is tuned off the downlink so that its DC spike stays clear of
    // the signal: SDR base frequency + offset = downlink base frequency.
    unsigned long sdrBaseFrequencyHz;
    long sdrBaseOffsetHz;
};

// In each row the last two numbers add up to the downlink frequency: for KELP-P, 437162500 - 12500
// = 437150000. A new satellite needs a row here and a case in satelliteName(), which does not read
// this table.
const SatelliteConstants kConstants[] = {
    {SatelliteChanger::Satellites::KELP1, 437345000, "kelp1", "KELP-1", 437332500, 12500},
    {SatelliteChanger::Satellites::KELPP, 437150000, "kelpp", "KELP-P", 437162500, -12500},
    {SatelliteChanger::Satellites::VEX1, 437175000, "vex1", "VEX-1", 437162500, 12500},
};

const SatelliteConstants& constantsOf(SatelliteChanger::Satellites satellite) {
    for (const auto& row : kConstants) {
        if (row.satellite == satellite) {
            return row;
        }
    }
    // A value without a row, such as UNSET, gets the KELP-1 constants, matching the fallback in
    // satelliteName().
    return kConstants[0];
}

} // namespace

SatelliteChanger::SatelliteChanger(QObject* parent) : QObject(parent) {}

QString SatelliteChanger::satelliteName() const {
    switch (m_satellite) {
    case Satellites::KELPP:
        return QStringLiteral("KELP-P");
    case Satellites::VEX1:
        return QStringLiteral("VEX-1");
    case Satellites::KELP1:
    case Satellites::UNSET:
        break;
    }
    return QStringLiteral("KELP-1");
}

void SatelliteChanger::changeToKELP1() {
    changeTo(Satellites::KELP1);
}

void SatelliteChanger::changeToKELPP() {
    changeTo(Satellites::KELPP);
}

void SatelliteChanger::changeToVEX1() {
    changeTo(Satellites::VEX1);
}

void SatelliteChanger::changeTo(Satellites satellite) {
    // Choosing the current satellite again emits nothing. The first choice of KELP-1 does emit,
    // since the start value is UNSET.
    if (m_satellite == satellite) {
        return;
    }
    // Stored before the first signal, so directly connected slots that ask for the satellite or
    // its name get the new one.
    m_satellite = satellite;
    const SatelliteConstants& row = constantsOf(satellite);
    emit satelliteChanged();
    emit newBaseFrequency(row.baseFrequencyHz);
    emit newFilePrefix(QString::fromLatin1(row.filePrefix));
    emit newSpectrumTitle(QString::fromLatin1(row.spectrumTitle));
    emit newSatellite(satellite);
    emit newSDRConfiguration(row.sdrBaseFrequencyHz, row.sdrBaseOffsetHz);
}
