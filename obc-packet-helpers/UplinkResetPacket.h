/*
 * Orders a reset, with the kind of reset in byte 1 after the packet type.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class UplinkResetPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkResetPacket, 22)
    K1OBC_FIELD(1, 1, k1obc::UplinkResetType, resetType, setResetType)

public:
    UplinkResetPacket() {
        m_bytes[0] = UplinkPacketType_Reset;
        // Without a call to setResetType the packet asks for a COM reset.
        setResetType(UplinkResetType_COM);
    }
};
static_assert(sizeof(UplinkResetPacket) == UplinkResetPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkResetPacket)
