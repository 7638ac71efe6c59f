/*
 * Packs nine quantity selections and silentMode into one 16-bit word; bits 5 to 0 have no
 * accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Which computer and radio quantities a measurement records (16-bit word, flags from bit 15).
class MeasurementSelectionObcCom {
    // The offset argument names the word, not the byte that holds the bit: the word is
    // little-endian, so bits 15 to 8 sit in byte 1. selectRtcc1Temperature alone is 0x8000, stored
    // as 00 80; silentMode alone is 0x0040, stored as 40 00.
    Q_GADGET
    K1OBC_RECORD(MeasurementSelectionObcCom, 2)
    K1OBC_FLAG(0, 15, selectRtcc1Temperature, setSelectRtcc1Temperature)
    K1OBC_FLAG(0, 14, selectRtcc2Temperature, setSelectRtcc2Temperature)
    K1OBC_FLAG(0, 13, selectObcTemperature, setSelectObcTemperature)
    K1OBC_FLAG(0, 12, selectComCurrent, setSelectComCurrent)
    K1OBC_FLAG(0, 11, selectEps2aTemperature1, setSelectEps2aTemperature1)
    K1OBC_FLAG(0, 10, selectEps2aTemperature2, setSelectEps2aTemperature2)
    K1OBC_FLAG(0, 9, selectComVoltage, setSelectComVoltage)
    K1OBC_FLAG(0, 8, selectComTemperature, setSelectComTemperature)
    K1OBC_FLAG(0, 7, selectSpectrumTemperature, setSelectSpectrumTemperature)
    K1OBC_FLAG(0, 6, silentMode, setSilentMode)
};
static_assert(sizeof(MeasurementSelectionObcCom) == MeasurementSelectionObcCom::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::MeasurementSelectionObcCom)
