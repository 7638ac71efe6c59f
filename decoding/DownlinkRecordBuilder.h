#pragma once

#include "app/SatelliteChanger.h"

#include <QByteArray>
#include <QVariant>

// The k1obc record of a decoded packet, chosen by its type byte and the
// selected satellite, for the packet table and the renderer.
class DownlinkRecordBuilder {
public:
    // The record holding the packet's bytes; the boolean false for the types
    // that have no record (6, 0x21, 0x22, 0x81, 0x82); an invalid QVariant
    // for any other type byte.
    static QVariant build(const QByteArray& packet, SatelliteChanger::Satellites satellite);
};
