/*
 * A 13-byte record: a time stamp, two bus voltages, two current readings and a nested status byte,
 * 4 + 4 * 2 + 1. PcuTelemetryPacket embeds it twice with a width of 13, so a size change here also
 * moves the offsets there.
 */
#pragma once

#include "obc-packet-helpers/PcuBusStatus.h"

namespace k1obc {

class PcuBusTelemetry {
    Q_GADGET
    K1OBC_RECORD(PcuBusTelemetry, 13)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 2, quint16, unregulatedBusVoltage_mV, setUnregulatedBusVoltage_mV)
    K1OBC_FIELD(6, 2, quint16, regulatedBusVoltage_mV, setRegulatedBusVoltage_mV)
    K1OBC_FIELD(8, 2, quint16, obc1CurrentConsumption_mA, setObc1CurrentConsumption_mA)
    K1OBC_FIELD(10, 2, quint16, obc2CurrentConsumption_mA, setObc2CurrentConsumption_mA)
    K1OBC_FIELD(12, 1, k1obc::PcuBusStatus, status, setStatus)
};
static_assert(sizeof(PcuBusTelemetry) == PcuBusTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuBusTelemetry)
