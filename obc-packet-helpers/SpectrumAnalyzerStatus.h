/*
 * Packs the analyser's state into one byte: bits 7 to 1 count 30 mV steps, bit 0 is the flag.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

class SpectrumAnalyzerStatus {
    Q_GADGET
    K1OBC_RECORD(SpectrumAnalyzerStatus, 1)
    K1OBC_BITS(0, 7, 1, int, voltage_30mV, setVoltage_30mV)
    K1OBC_FLAG(0, 0, works, setWorks)
};
static_assert(sizeof(SpectrumAnalyzerStatus) == SpectrumAnalyzerStatus::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::SpectrumAnalyzerStatus)
