/*
 * Packs fifteen quantity selections and the choice of half into a 16-bit word that uses all
 * sixteen bits, so a further quantity needs a wider record. Both halves share the selection flags:
 * usePcu2 changes which half they refer to, not their positions, so one word selects from one half
 * only.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Which power control unit quantities a measurement records: a little-endian
// 16-bit word, flags from bit 15; usePcu2 picks the unit's second half.
class MeasurementSelectionPcu {
    // Battery voltage of the second half is bit 5 plus bit 0, 0x0021, stored as 21 00; the
    // regulated bus voltage of the first half is bit 9, 0x0200, stored as 00 02.
    Q_GADGET
    K1OBC_RECORD(MeasurementSelectionPcu, 2)
    K1OBC_FLAG(0, 15, selectSdc1InputCurrent, setSelectSdc1InputCurrent)
    K1OBC_FLAG(0, 14, selectSdc1OutputCurrent, setSelectSdc1OutputCurrent)
    K1OBC_FLAG(0, 13, selectSdc1OutputVoltage, setSelectSdc1OutputVoltage)
    K1OBC_FLAG(0, 12, selectSdc2InputCurrent, setSelectSdc2InputCurrent)
    K1OBC_FLAG(0, 11, selectSdc2OutputCurrent, setSelectSdc2OutputCurrent)
    K1OBC_FLAG(0, 10, selectSdc2OutputVoltage, setSelectSdc2OutputVoltage)
    K1OBC_FLAG(0, 9, selectRegulatedBusVoltage, setSelectRegulatedBusVoltage)
    K1OBC_FLAG(0, 8, selectUnregulatedBusVoltage, setSelectUnregulatedBusVoltage)
    K1OBC_FLAG(0, 7, selectObc1Current, setSelectObc1Current)
    K1OBC_FLAG(0, 6, selectObc2Current, setSelectObc2Current)
    K1OBC_FLAG(0, 5, selectBatteryVoltage, setSelectBatteryVoltage)
    K1OBC_FLAG(0, 4, selectBatteryChargeCurrent, setSelectBatteryChargeCurrent)
    K1OBC_FLAG(0, 3, selectBatteryDischargeCurrent, setSelectBatteryDischargeCurrent)
    K1OBC_FLAG(0, 2, selectBatteryChargeEnabled, setSelectBatteryChargeEnabled)
    K1OBC_FLAG(0, 1, selectBatteryDischargeEnabled, setSelectBatteryDischargeEnabled)
    K1OBC_FLAG(0, 0, usePcu2, setUsePcu2)
};
static_assert(sizeof(MeasurementSelectionPcu) == MeasurementSelectionPcu::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::MeasurementSelectionPcu)
