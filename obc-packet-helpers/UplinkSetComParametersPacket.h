/*
 * Carries the radio settings in bytes 1 to 10, one byte each for power and data rate and two for
 * each idle value.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Transmitter power and data rate, and the pauses between transmissions per energy mode.
class UplinkSetComParametersPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkSetComParametersPacket, 22)
    K1OBC_FIELD(1, 1, k1obc::ComTxPowerLevel, txPowerLevel, setTxPowerLevel)
    K1OBC_FIELD(2, 1, k1obc::ComTxDatarate, txDataRate, setTxDataRate)
    K1OBC_FIELD(3, 2, quint16, idleTimeNormal, setIdleTimeNormal)
    K1OBC_FIELD(5, 2, quint16, idleTimeSaving, setIdleTimeSaving)
    K1OBC_FIELD(7, 2, quint16, idleTimeEmergency, setIdleTimeEmergency)
    K1OBC_FIELD(9, 2, quint16, idleIsOffLimit, setIdleIsOffLimit)

public:
    // Every field gets a starting value, so a caller changes only what should differ. All of them
    // travel together, and the idle values lengthen from normal through saving to emergency, each
    // within the 65535 a field holds.
    UplinkSetComParametersPacket() {
        m_bytes[0] = UplinkPacketType_SetComParameters;
        setTxPowerLevel(ComTxPowerLevel_1);
        setTxDataRate(ComTxDatarate_5000bps);
        setIdleTimeNormal(2000);
        setIdleTimeSaving(6000);
        setIdleTimeEmergency(12000);
        setIdleIsOffLimit(4000);
    }
};
static_assert(sizeof(UplinkSetComParametersPacket) == UplinkSetComParametersPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkSetComParametersPacket)
