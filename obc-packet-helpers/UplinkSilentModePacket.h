/*
 * Asks for a silent period by its start time and duration, two 32-bit little-endian values that
 * follow the type byte; the constructor sets only the type.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class UplinkSilentModePacket {
    Q_GADGET
    K1OBC_RECORD(UplinkSilentModePacket, 22)
    K1OBC_FIELD(1, 4, quint32, startTimestamp, setStartTimestamp)
    K1OBC_FIELD(5, 4, quint32, silentDuration, setSilentDuration)

public:
    UplinkSilentModePacket() { m_bytes[0] = UplinkPacketType_SilentMode; }
};
static_assert(sizeof(UplinkSilentModePacket) == UplinkSilentModePacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkSilentModePacket)
