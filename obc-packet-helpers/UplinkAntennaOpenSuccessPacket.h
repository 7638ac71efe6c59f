#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Tells the satellite that its antenna has been seen open.
class UplinkAntennaOpenSuccessPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkAntennaOpenSuccessPacket, 22)

public:
    UplinkAntennaOpenSuccessPacket() { m_bytes[0] = UplinkPacketType_AntennaOpenSuccess; }
};
static_assert(sizeof(UplinkAntennaOpenSuccessPacket) == UplinkAntennaOpenSuccessPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkAntennaOpenSuccessPacket)
