#pragma once

#include "app/SatelliteChanger.h"
#include "obc-packet-helpers/k1obc.h"

#include <QObject>
#include <QVariant>

namespace k1obc {

// Hands the user interface empty packets: the initial contents of the
// telemetry pages and the starting point of every uplink command.
class PacketHelper : public QObject {
    Q_OBJECT

public:
    explicit PacketHelper(QObject* parent = nullptr);

    // The record that the type (modulo 256) and satellite select, all zero but
    // its type byte; an invalid QVariant when they select none.
    Q_INVOKABLE QVariant createDownlink(k1obc::DownlinkPacketType packetType,
                                        SatelliteChanger::Satellites satellite) const;

    // The uplink record of the type with every field at its default; an
    // invalid QVariant for None, HamRepeaterMessage and unknown types.
    Q_INVOKABLE QVariant createUplink(k1obc::UplinkPacketType packetType) const;

    // The labelled rows (TelemetryObject) of a received packet's view; empty
    // when its record has none on that satellite.
    Q_INVOKABLE QVariantList packetRows(const QVariant& packet, SatelliteChanger::Satellites satellite) const;

    // The rows of a subsystem view of the Status page ("OBC", "COM", "PCU",
    // "TID", "Battery", "Solar") from the satellite's latest Telemetry1,
    // Telemetry2, Telemetry3, Beacon and, for VEX-1, battery packets.
    Q_INVOKABLE QVariantList subsystemRows(const QString& subsystem, SatelliteChanger::Satellites satellite,
                                           const QVariantList& latestTelemetry) const;
};

} // namespace k1obc
