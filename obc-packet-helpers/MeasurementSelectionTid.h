/*
 * Packs ten selection flags into a 16-bit word, five per radiation sensor in the same order: a
 * flag of sensor 2 sits five bits below its counterpart of sensor 1. Bits 5 to 0 have no accessor.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Which radiation sensor quantities a measurement records (16-bit word, flags from bit 15).
class MeasurementSelectionTid {
    // All of sensor 1 is 0xF800, all of sensor 2 is 0x07C0.
    Q_GADGET
    K1OBC_RECORD(MeasurementSelectionTid, 2)
    K1OBC_FLAG(0, 15, selectTid1Temperature, setSelectTid1Temperature)
    K1OBC_FLAG(0, 14, selectTid1Serial, setSelectTid1Serial)
    K1OBC_FLAG(0, 13, selectTid1Radfet1, setSelectTid1Radfet1)
    K1OBC_FLAG(0, 12, selectTid1Radfet2, setSelectTid1Radfet2)
    K1OBC_FLAG(0, 11, selectTid1Voltage, setSelectTid1Voltage)
    K1OBC_FLAG(0, 10, selectTid2Temperature, setSelectTid2Temperature)
    K1OBC_FLAG(0, 9, selectTid2Serial, setSelectTid2Serial)
    K1OBC_FLAG(0, 8, selectTid2Radfet1, setSelectTid2Radfet1)
    K1OBC_FLAG(0, 7, selectTid2Radfet2, setSelectTid2Radfet2)
    K1OBC_FLAG(0, 6, selectTid2Voltage, setSelectTid2Voltage)
};
static_assert(sizeof(MeasurementSelectionTid) == MeasurementSelectionTid::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::MeasurementSelectionTid)
