/*
 * Switches the repeater mode through byte 1 and carries a 16-byte key as Latin-1 text: a longer
 * key is cut, and reading stops at the first NUL.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

class UplinkSetHamRepeaterModePacket {
    Q_GADGET
    K1OBC_RECORD(UplinkSetHamRepeaterModePacket, 22)
    K1OBC_FIELD(1, 1, int, enable, setEnable)
    K1OBC_FIELD(2, 16, QString, aesKey, setAesKey)

public:
    UplinkSetHamRepeaterModePacket() { m_bytes[0] = UplinkPacketType_SetHamRepeaterMode; }
};
static_assert(sizeof(UplinkSetHamRepeaterModePacket) == UplinkSetHamRepeaterModePacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkSetHamRepeaterModePacket)
