/*
 * Maps 13 bytes of radio telemetry, from the time at 0 to the analyzer temperature at 11, and
 * nests the one-byte SpectrumAnalyzerStatus at offset 6; the onboard telemetry packets embed the
 * record at offset 64.
 */
#pragma once

#include "obc-packet-helpers/SpectrumAnalyzerStatus.h"

namespace k1obc {

// The active radio; the standing-wave bridge reading is raw.
class ComTelemetry {
    Q_GADGET
    K1OBC_RECORD(ComTelemetry, 13)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 1, int, swrBridgeReading, setSwrBridgeReading)
    K1OBC_RSSI(5, lastReceivedRssi, setLastReceivedRssi)
    K1OBC_FIELD(6, 1, k1obc::SpectrumAnalyzerStatus, spectrumAnalyzerStatus, setSpectrumAnalyzerStatus)
    K1OBC_FIELD(7, 2, quint16, activeComVoltage_mV, setActiveComVoltage_mV)
    K1OBC_FIELD(9, 2, qint16, activeComTemperature_C10, setActiveComTemperature_C10)
    K1OBC_FIELD(11, 2, qint16, activeComSpectrumAnalyzerTemperature_C10,
                setActiveComSpectrumAnalyzerTemperature_C10)
};
// The last field starts at 11 and takes 2 bytes, hence 13.
static_assert(sizeof(ComTelemetry) == ComTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::ComTelemetry)
