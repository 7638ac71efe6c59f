/*
 * A 17-byte record: a time stamp, three 16-bit readings for chain 1 at offsets 4 to 9, the same
 * three for chain 2 at 10 to 15, and one status byte shared by both chains, 4 + 6 * 2 + 1. Each
 * chain 2 reading lies six bytes after its chain 1 counterpart.
 */
#pragma once

#include "obc-packet-helpers/PcuSdcChainStatus.h"

namespace k1obc {

// The two solar-cell converter chains of one half of the power control unit.
class PcuSdcTelemetry {
    Q_GADGET
    K1OBC_RECORD(PcuSdcTelemetry, 17)
    K1OBC_FIELD(0, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(4, 2, quint16, chain1InputCurrent_mA, setChain1InputCurrent_mA)
    K1OBC_FIELD(6, 2, quint16, chain1OutputCurrent_mA, setChain1OutputCurrent_mA)
    K1OBC_FIELD(8, 2, quint16, chain1OutputVoltage_mV, setChain1OutputVoltage_mV)
    K1OBC_FIELD(10, 2, quint16, chain2InputCurrent_mA, setChain2InputCurrent_mA)
    K1OBC_FIELD(12, 2, quint16, chain2OutputCurrent_mA, setChain2OutputCurrent_mA)
    K1OBC_FIELD(14, 2, quint16, chain2OutputVoltage_mV, setChain2OutputVoltage_mV)
    K1OBC_FIELD(16, 1, k1obc::PcuSdcChainStatus, status, setStatus)
};
static_assert(sizeof(PcuSdcTelemetry) == PcuSdcTelemetry::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::PcuSdcTelemetry)
