/*
 * An 11-byte record: a time stamp, three 16-bit readings and the status byte, 4 + 3 * 2 + 1. The
 * status getter returns a copy, so a changed flag must be stored back with setStatus.
 */
#pragma once

#include "obc-packet-helpers/PcuBatteryStatus.h"

namespace k1obc {

class PcuBatteryTelemetry {
    Q_GADGET
    K1OBC_RECORD(PcuBatteryTelemetry, 11)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 2, quint16, voltage_mV, setVoltage_mV)
    K1OBC_FIELD(6, 2, quint16, chargeCurrent_mA, setChargeCurrent_mA)
    K1OBC_FIELD(8, 2, quint16, dischargeCurrent_mA, setDischargeCurrent_mA)
    K1OBC_FIELD(10, 1, k1obc::PcuBatteryStatus, status, setStatus)
};
static_assert(sizeof(PcuBatteryTelemetry) == PcuBatteryTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuBatteryTelemetry)
