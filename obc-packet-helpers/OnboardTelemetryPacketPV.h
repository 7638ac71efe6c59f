/*
 * Instantiates the shared telemetry layout with ObcTelemetryPV, whose derived values add no bytes,
 * so the offsets equal those of OnboardTelemetryPacket.
 */
#pragma once

#include "obc-packet-helpers/ObcTelemetryPV.h"
#include "obc-packet-helpers/OnboardTelemetryLayout.h"

namespace k1obc {

// Telemetry3 of KELP-P and VEX-1.
class OnboardTelemetryPacketPV {
    Q_GADGET
    K1OBC_RECORD(OnboardTelemetryPacketPV, 128)
    K1OBC_ONBOARD_TELEMETRY_FIELDS(k1obc::ObcTelemetryPV)

public:
    // The same type byte as the KELP-1 packet: it takes the satellite to choose between the two
    // classes.
    OnboardTelemetryPacketPV() { m_bytes[0] = DownlinkPacketType_Telemetry3; }
};
static_assert(sizeof(OnboardTelemetryPacketPV) == OnboardTelemetryPacketPV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::OnboardTelemetryPacketPV)
