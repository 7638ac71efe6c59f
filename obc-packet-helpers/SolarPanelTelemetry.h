/*
 * Lays out one panel's readings as a 17-byte record that other records embed whole. The fields
 * follow each other without gaps: a 4-byte timestamp, six 2-byte readings and the status byte at
 * offset 16, giving 4 + 12 + 1 = 17.
 */
#pragma once

#include "obc-packet-helpers/SolarPanelStatus.h"

namespace k1obc {

// One solar panel's converter and sensors.
class SolarPanelTelemetry {
    Q_GADGET
    K1OBC_RECORD(SolarPanelTelemetry, 17)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 2, qint16, temperature_C10, setTemperature_C10)
    K1OBC_FIELD(6, 2, quint16, lightSensorReading_mV, setLightSensorReading_mV)
    K1OBC_FIELD(8, 2, quint16, inputCurrent_mA, setInputCurrent_mA)
    K1OBC_FIELD(10, 2, quint16, inputVoltage_mV, setInputVoltage_mV)
    K1OBC_FIELD(12, 2, quint16, outputCurrent_mA, setOutputCurrent_mA)
    K1OBC_FIELD(14, 2, quint16, outputVoltage_mV, setOutputVoltage_mV)
    K1OBC_FIELD(16, 1, k1obc::SolarPanelStatus, status, setStatus)
};
static_assert(sizeof(SolarPanelTelemetry) == SolarPanelTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::SolarPanelTelemetry)
