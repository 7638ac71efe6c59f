#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Writes a 20-character piece of the beacon message from startIndex on.
class UplinkSetBeaconPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkSetBeaconPacket, 22)
    K1OBC_FIELD(1, 1, int, startIndex, setStartIndex)
    K1OBC_FIELD(2, 20, QString, beaconFragment, setBeaconFragment)

public:
    UplinkSetBeaconPacket() {
        m_bytes[0] = UplinkPacketType_SetBeacon;
        setBeaconFragment(QStringLiteral("hello world"));
    }
};
static_assert(sizeof(UplinkSetBeaconPacket) == UplinkSetBeaconPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkSetBeaconPacket)
