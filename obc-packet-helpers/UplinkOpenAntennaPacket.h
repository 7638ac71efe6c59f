#pragma once

#include "obc-packet-helpers/RecordFields.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Antenna release: from the battery for batteryPwmTime ms, or (when that is 0)
// through the capacitor's charge and discharge times in ms.
class UplinkOpenAntennaPacket {
    Q_GADGET
    K1OBC_RECORD(UplinkOpenAntennaPacket, 22)
    K1OBC_FIELD(1, 4, quint32, batteryPwmTime, setBatteryPwmTime)
    K1OBC_FIELD(5, 4, quint32, capacitorPwmChargeTime, setCapacitorPwmChargeTime)
    K1OBC_FIELD(9, 4, quint32, capacitorPwmDischargeTime, setCapacitorPwmDischargeTime)

public:
    UplinkOpenAntennaPacket() {
        m_bytes[0] = UplinkPacketType_OpenAntenna;
        setCapacitorPwmChargeTime(600000);
        setCapacitorPwmDischargeTime(5000);
    }
};
static_assert(sizeof(UplinkOpenAntennaPacket) == UplinkOpenAntennaPacket::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::UplinkOpenAntennaPacket)
