/*
 * Maps 16 bytes of receive counters, valid packets and UART errors in 32 bits and the four
 * rejection causes in 16; BeaconPacketPV nests the record at offset 85.
 */
#pragma once

#include "obc-packet-helpers/RecordFields.h"

namespace k1obc {

// Beacon diagnostics of KELP-P and VEX-1: the uplink receiver's counters.
class DiagnosticInfoPV {
    Q_GADGET
    K1OBC_RECORD(DiagnosticInfoPV, 16)
    K1OBC_FIELD(0, 4, quint32, validPackets, setValidPackets)
    K1OBC_FIELD(4, 2, quint16, wrongSizedPackets, setWrongSizedPackets)
    K1OBC_FIELD(6, 2, quint16, packetsWithFailedGolayDecoding, setPacketsWithFailedGolayDecoding)
    K1OBC_FIELD(8, 2, quint16, packetsWithWrongSignature, setPacketsWithWrongSignature)
    K1OBC_FIELD(10, 2, quint16, packetsWithInvalidSerialNumber, setPacketsWithInvalidSerialNumber)
    K1OBC_FIELD(12, 4, quint32, uartErrorCounter, setUartErrorCounter)
};
// 4 + 4 * 2 + 4 bytes; DiagnosticInfo takes 17, so the two are not interchangeable.
static_assert(sizeof(DiagnosticInfoPV) == DiagnosticInfoPV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::DiagnosticInfoPV)
