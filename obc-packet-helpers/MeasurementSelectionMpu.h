/*
 * Packs six selection flags into one byte, three per motion sensor: bits 7 to 5 for the first
 * (0xE0 selects all of it), bits 4 to 2 for the second (0x1C); bits 1 and 0 have no accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Which motion sensor quantities a measurement records.
class MeasurementSelectionMpu {
    Q_GADGET
    K1OBC_RECORD(MeasurementSelectionMpu, 1)
    K1OBC_FLAG(0, 7, selectMpu1Temperature, setSelectMpu1Temperature)
    K1OBC_FLAG(0, 6, selectMpu1Gyroscope, setSelectMpu1Gyroscope)
    K1OBC_FLAG(0, 5, selectMpu1Magnetometer, setSelectMpu1Magnetometer)
    K1OBC_FLAG(0, 4, selectMpu2Temperature, setSelectMpu2Temperature)
    K1OBC_FLAG(0, 3, selectMpu2Gyroscope, setSelectMpu2Gyroscope)
    K1OBC_FLAG(0, 2, selectMpu2Magnetometer, setSelectMpu2Magnetometer)
};
static_assert(sizeof(MeasurementSelectionMpu) == MeasurementSelectionMpu::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::MeasurementSelectionMpu)
