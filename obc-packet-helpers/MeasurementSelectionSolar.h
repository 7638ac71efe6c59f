/*
 * Packs seven selection flags into one byte from bit 7 down; bit 0 has no accessor. Temperature
 * and timestamp together, for instance, are 0x80 + 0x02 = 0x82.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Which solar panel quantities a measurement records.
class MeasurementSelectionSolar {
    // Exposes the flags as properties without a QObject base, which could neither be copied nor
    // fit in one byte.
    Q_GADGET
    K1OBC_RECORD(MeasurementSelectionSolar, 1)
    K1OBC_FLAG(0, 7, selectTemperature, setSelectTemperature)
    K1OBC_FLAG(0, 6, selectLightSensor, setSelectLightSensor)
    K1OBC_FLAG(0, 5, selectInputCurrent, setSelectInputCurrent)
    K1OBC_FLAG(0, 4, selectInputVoltage, setSelectInputVoltage)
    K1OBC_FLAG(0, 3, selectOutputCurrent, setSelectOutputCurrent)
    K1OBC_FLAG(0, 2, selectOutputVoltage, setSelectOutputVoltage)
    K1OBC_FLAG(0, 1, selectTimestamp, setSelectTimestamp)
};
static_assert(sizeof(MeasurementSelectionSolar) == MeasurementSelectionSolar::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::MeasurementSelectionSolar)
