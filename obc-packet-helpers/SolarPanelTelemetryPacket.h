#pragma once

#include "app/SatelliteChanger.h"
#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/SolarPanelTelemetry.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Telemetry1: the six solar panels.
class SolarPanelTelemetryPacket {
    Q_GADGET
    K1OBC_RECORD(SolarPanelTelemetryPacket, 128)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 17, k1obc::SolarPanelTelemetry, bottom, setBottom)
    K1OBC_FIELD(22, 17, k1obc::SolarPanelTelemetry, front, setFront)
    K1OBC_FIELD(39, 17, k1obc::SolarPanelTelemetry, right, setRight)
    K1OBC_FIELD(56, 17, k1obc::SolarPanelTelemetry, left, setLeft)
    K1OBC_FIELD(73, 17, k1obc::SolarPanelTelemetry, back, setBack)
    K1OBC_FIELD(90, 17, k1obc::SolarPanelTelemetry, top, setTop)
    K1OBC_LIST(107, 3, k1obc::AcknowledgedCommand, acknowledgedCommands, setAcknowledgedCommands)
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)

public:
    SolarPanelTelemetryPacket() { m_bytes[0] = DownlinkPacketType_Telemetry1; }

    // VEX-1 sends its left panel in the front slot and its front panel in the
    // left slot; the two slots are exchanged for that satellite so that front
    // and left name the same panels whichever satellite sent the frame.
    static SolarPanelTelemetryPacket fromFrame(const QByteArray& frame,
                                               SatelliteChanger::Satellites satellite);
};
static_assert(sizeof(SolarPanelTelemetryPacket) == SolarPanelTelemetryPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::SolarPanelTelemetryPacket)
