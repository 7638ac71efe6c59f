/*
 * Builds the six-panel packet from a raw frame, then corrects the panel order for one satellite.
 */
#include "obc-packet-helpers/SolarPanelTelemetryPacket.h"

namespace k1obc {

SolarPanelTelemetryPacket SolarPanelTelemetryPacket::fromFrame(const QByteArray& frame,
                                                               SatelliteChanger::Satellites satellite) {
    SolarPanelTelemetryPacket packet = fromBytes(frame);
    if (satellite == SatelliteChanger::Satellites::VEX1) {
        // Copied first, because setFront overwrites the slot that setLeft still needs.
        const SolarPanelTelemetry frontSlot = packet.front();
        packet.setFront(packet.left());
        packet.setLeft(frontSlot);
    }
    return packet;
}

} // namespace k1obc
