#pragma once

#include "app/SatelliteChanger.h"

#include <QByteArray>

// What a decoded downlink packet must look like before it is believed: a
// type the selected satellite sends, a header time stamp near the time of
// reception, consistent part counters and the type's exact length.
class DownlinkPacketRules {
public:
    // An on-board clock restarted from zero counts up to 366 days; any other
    // time stamp lies within 366 days of the reception.
    static constexpr qint64 plausibleSpanSeconds = 31622400;

    // receivedAtSecs: the reception time in seconds since 1970-01-01 UTC.
    static bool isPlausible(const QByteArray& packet, SatelliteChanger::Satellites satellite,
                            qint64 receivedAtSecs);

    // 128 or 256 bytes; 0 for an invalid type byte.
    static int requiredLength(quint8 packetType);
};
