/*
 * Instantiates the shared 128-byte telemetry layout with ObcTelemetry as the computer record at
 * offset 5.
 */
#pragma once

#include "obc-packet-helpers/ObcTelemetry.h"
#include "obc-packet-helpers/OnboardTelemetryLayout.h"

namespace k1obc {

// Telemetry3 of KELP-1.
class OnboardTelemetryPacket {
    Q_GADGET
    K1OBC_RECORD(OnboardTelemetryPacket, 128)
    K1OBC_ONBOARD_TELEMETRY_FIELDS(k1obc::ObcTelemetry)

public:
    OnboardTelemetryPacket() { m_bytes[0] = DownlinkPacketType_Telemetry3; }
};
// The computer record must stay 59 bytes long, since the radio record starts at 5 + 59 = 64.
static_assert(sizeof(OnboardTelemetryPacket) == OnboardTelemetryPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::OnboardTelemetryPacket)
