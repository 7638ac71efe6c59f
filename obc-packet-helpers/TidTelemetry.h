/*
 * Lays one board reading over 16 contiguous wire bytes: a 32-bit time, two 16-bit values, two
 * 24-bit RADFET values and a 16-bit serial, which leave no gap between them.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// One of the two total-ionising-dose sensor boards.
class TidTelemetry {
    Q_GADGET
    K1OBC_RECORD(TidTelemetry, 16)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 2, qint16, temperature_C10, setTemperature_C10)
    K1OBC_FIELD(6, 2, quint16, supplyVoltage_mV, setSupplyVoltage_mV)
    K1OBC_INT24(8, radfet1_uV, setRadfet1_uV)
    K1OBC_INT24(11, radfet2_uV, setRadfet2_uV)
    K1OBC_FIELD(14, 2, quint16, measurementSerial, setMeasurementSerial)
};
static_assert(sizeof(TidTelemetry) == TidTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::TidTelemetry)
