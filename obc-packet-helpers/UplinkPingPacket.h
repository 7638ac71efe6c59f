/*
 * Carries no field beyond the type in byte 0, yet fills the same 22 bytes as the other uplink
 * packets.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class UplinkPingPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkPingPacket, 22)

public:
    UplinkPingPacket() { m_bytes[0] = UplinkPacketType_Ping; }
};
static_assert(sizeof(UplinkPingPacket) == UplinkPingPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkPingPacket)
