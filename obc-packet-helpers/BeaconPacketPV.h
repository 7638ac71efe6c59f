/*
 * Lays out a 128-byte beacon: type byte, time, 80-byte message, a nested 16-byte diagnostics
 * record, three 3-byte acknowledgements (bytes 101 to 109) and a 10-byte signature from 118.
 */
#pragma once

#include "obc-packet-helpers/AcknowledgedCommand.h"
#include "obc-packet-helpers/DiagnosticInfoPV.h"
#include "obc-packet-helpers/k1obc.h"

namespace k1obc {

// Beacon of KELP-P and VEX-1; bytes 110 to 117 are unused.
class BeaconPacketPV {
    Q_GADGET
    K1OBC_RECORD(BeaconPacketPV, 128)
    K1OBC_READONLY(0, 1, k1obc::DownlinkPacketType, packetType)
    K1OBC_FIELD(1, 4, quint32, timestamp, setTimestamp)
    K1OBC_FIELD(5, 80, QString, message, setMessage)
    K1OBC_FIELD(85, 16, k1obc::DiagnosticInfoPV, diag, setDiag)
    K1OBC_LIST(101, 3, k1obc::AcknowledgedCommand, acknowledgedCommands, setAcknowledgedCommands)
    K1OBC_FIELD(118, 10, QByteArray, signature, setSignature)

public:
    // packetType has no setter, so the constructor writes byte 0 directly.
    BeaconPacketPV() { m_bytes[0] = DownlinkPacketType_Beacon; }
};
static_assert(sizeof(BeaconPacketPV) == BeaconPacketPV::wireSize);

} // namespace k1obc

Q_DECLARE_METATYPE(k1obc::BeaconPacketPV)
