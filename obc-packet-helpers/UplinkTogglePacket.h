/*
 * Names the unit to switch in byte 1, after the packet type.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Switches a unit over to its redundant twin.
class UplinkTogglePacket {
    Q_GADGET
    K1OBC_RECORD(UplinkTogglePacket, 22)
    K1OBC_FIELD(1, 1, k1obc::UplinkToggleType, toggleType, setToggleType)

public:
    UplinkTogglePacket() {
        m_bytes[0] = UplinkPacketType_Toggle;
        // A packet sent as constructed switches the COM unit, so set the type first for another
        // one.
        setToggleType(UplinkToggleType_COM);
    }
};
static_assert(sizeof(UplinkTogglePacket) == UplinkTogglePacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkTogglePacket)
