/*
 * Maps 17 bytes of beacon diagnostics: an unused byte and three one-byte counters, then the last
 * uplink time, two 24-bit uptimes, two single bytes and a nested DiagnosticStatus at the end.
 */
#pragma once

#include "obc-packet-helpers/DiagnosticStatus.h"

namespace k1obc {

// Beacon diagnostics of KELP-1.
class DiagnosticInfo {
    // The 24-bit uptimes are big-endian, unlike the 32-bit time: 300 minutes is stored as 00 01
    // 2C.
    Q_GADGET
    K1OBC_RECORD(DiagnosticInfo, 17)
    K1OBC_FIELD(0, 1, quint8, unused8bits, setUnused8bits)
    K1OBC_FIELD(1, 1, quint8, receivedGarbagePackets, setReceivedGarbagePackets)
    K1OBC_FIELD(2, 1, quint8, receivedBadSerialPackets, setReceivedBadSerialPackets)
    K1OBC_FIELD(3, 1, quint8, receivedInvalidPackets, setReceivedInvalidPackets)
    K1OBC_FIELD(4, 4, quint32, lastUplinkTimestamp, setLastUplinkTimestamp)
    K1OBC_INT24(8, obcUptimeMin, setObcUptimeMin)
    K1OBC_INT24(11, comUptimeMin, setComUptimeMin)
    K1OBC_FIELD(14, 1, int, txVoltageDrop_10mV, setTxVoltageDrop_10mV)
    K1OBC_FIELD(15, 1, int, taskCount, setTaskCount)
    K1OBC_FIELD(16, 1, k1obc::DiagnosticStatus, status, setStatus)
};
static_assert(sizeof(DiagnosticInfo) == DiagnosticInfo::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::DiagnosticInfo)
