#pragma once

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/ComTelemetry.h"
#include "obc-packet-helpers/ObcTelemetryPV.h"
#include "obc-packet-helpers/TidTelemetry.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Telemetry3 of KELP-P and VEX-1: the KELP-1 layout with the PV computer record.
class OnboardTelemetryPacketPV {
    Q_GADGET
    K1OBC_RECORD(OnboardTelemetryPacketPV, 128)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 59, k1obc::ObcTelemetryPV, obc, setObc)
    K1OBC_FIELD(64, 13, k1obc::ComTelemetry, com, setCom)
    K1OBC_FIELD(77, 16, k1obc::TidTelemetry, tid1, setTid1)
    K1OBC_FIELD(93, 16, k1obc::TidTelemetry, tid2, setTid2)
    K1OBC_LIST(109, 3, k1obc::AcknowledgedCommand, acknowledgedCommands, setAcknowledgedCommands)
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)

public:
    OnboardTelemetryPacketPV() { m_bytes[0] = DownlinkPacketType_Telemetry3; }
};
static_assert(sizeof(OnboardTelemetryPacketPV) == OnboardTelemetryPacketPV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::OnboardTelemetryPacketPV)
