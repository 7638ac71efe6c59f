/*
 * Lays typed fields over a 128-byte telemetry packet. The panel records are 20 bytes each, so
 * panel k starts at byte 5 + 20 * (k - 1) and the fourth ends at byte 84.
 */
#pragma once

#include "obc-packet-helpers/BatteryTelemetryV.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Telemetry3_V: VEX-1's four battery panels; bytes 85 to 117 are unused.
class BatteryPacketV {
    Q_GADGET
    K1OBC_RECORD(BatteryPacketV, 128)
    K1OBC_READONLY(0, 1, quint8, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_READONLY(5, 20, k1obc::BatteryTelemetryV, panel1)
    K1OBC_READONLY(25, 20, k1obc::BatteryTelemetryV, panel2)
    K1OBC_READONLY(45, 20, k1obc::BatteryTelemetryV, panel3)
    K1OBC_READONLY(65, 20, k1obc::BatteryTelemetryV, panel4)
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)

public:
    // The type field is declared read-only, so its byte is written here directly.
    BatteryPacketV() { m_bytes[0] = DownlinkPacketType_Telemetry3_V; }
};
static_assert(sizeof(BatteryPacketV) == BatteryPacketV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::BatteryPacketV)
