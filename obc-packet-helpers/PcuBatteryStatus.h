/*
 * One status byte with six single-bit flags in bits 7 down to 2. Bits 1 and 0 have no accessor,
 * yet they are kept when the byte is copied and count in comparisons.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class PcuBatteryStatus {
    Q_GADGET
    K1OBC_RECORD(PcuBatteryStatus, 1)
    K1OBC_FLAG(0, 7, chargeOvercurrent, setChargeOvercurrent)
    K1OBC_FLAG(0, 6, chargeOvervoltage, setChargeOvervoltage)
    K1OBC_FLAG(0, 5, dischargeOvercurrent, setDischargeOvercurrent)
    K1OBC_FLAG(0, 4, dischargeOvervoltage, setDischargeOvervoltage)
    K1OBC_FLAG(0, 3, isChargeEnabled, setIsChargeEnabled)
    K1OBC_FLAG(0, 2, isDischargeEnabled, setIsDischargeEnabled)
};
static_assert(sizeof(PcuBatteryStatus) == PcuBatteryStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuBatteryStatus)
